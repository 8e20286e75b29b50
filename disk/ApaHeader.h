#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "disk/Bytes.h"
#include "disk/PfsTime.h"

namespace tessivar {

inline constexpr uint32_t kApaMagic = 0x00415041;  // "APA\0"
inline constexpr size_t kApaNome = 32;
inline constexpr size_t kApaMaxSubs = 64;
inline constexpr uint16_t kApaTipoVazio = 0x0000;    // "__empty": free space
inline constexpr uint16_t kApaTipoMbr = 0x0001;      // "__mbr", sector 0
inline constexpr uint16_t kApaTipoPfs = 0x0100;      // a PFS file system
inline constexpr uint16_t kApaTipoJogoHdl = 0x1337;  // a game installed by HD Loader
// Offset 96 of every partition header the console writes.
inline constexpr uint16_t kApaVersaoConsole = 0x0205;
// The longest name a header holds with its terminating zero byte.
inline constexpr size_t kApaMaxNome = kApaNome - 1;

// One piece of a partition: where it begins and how long it is.
struct PedacoApa {
    uint32_t inicio = 0;   // first sector on the disk
    uint32_t setores = 0;  // length in sectors
};

// One entry of a main partition's sub-partition table.
struct ApaSub {
    U32 start;   // sector
    U32 length;  // sectors
};
static_assert(sizeof(ApaSub) == 8);

// The 1024-byte header at the first sector of every APA partition piece.
struct ApaHeader {
    U32 checksum;                       // sum of the other 255 words
    U32 magic;                          // kApaMagic
    U32 next;                           // sector of the next header in the chain; 0 in the last
    U32 prev;                           // sector of the previous header; sector 0's names the last one
    std::array<char, kApaNome> name;    // zero-terminated when shorter than 32
    std::array<uint8_t, 16> passwords;  // kept as read
    U32 start;                          // sector of this header
    U32 length;                         // sectors of this piece
    U16 type;                           // 0x0100: PFS
    U16 flags;                          // 1 in a sub-partition's header
    U32 subCount;                       // sub-partitions of a main partition
    PfsTime created;
    U32 mainStart;                      // in a sub-partition's header: its main partition's start
    U32 subIndex;                       // in a sub-partition's header: its index
    U16 version;                        // kApaVersaoConsole in the headers created here
    std::array<uint8_t, 414> reserved;  // sector 0 keeps the console maker's block at 256
    std::array<ApaSub, kApaMaxSubs> subs;

    std::string Nome() const;  // up to the first zero byte or the end of the field
    // Writes the name and one zero byte after it; the bytes behind it keep their values.
    void DefinirNome(std::string_view nome);
    // Free space: an "__empty" header of type 0.
    bool EhVazio() const { return type == kApaTipoVazio && Nome() == "__empty"; }
    // The sub-partitions the table lists: `subCount` is read as its low byte, cut to the 64 entries
    // the table holds.
    uint32_t QtdSub() const { return std::min<uint32_t>(subCount & 0xFF, kApaMaxSubs); }
};
static_assert(sizeof(ApaHeader) == 1024);
static_assert(offsetof(ApaHeader, name) == 16 && offsetof(ApaHeader, passwords) == 48);
static_assert(offsetof(ApaHeader, start) == 64 && offsetof(ApaHeader, length) == 68);
static_assert(offsetof(ApaHeader, type) == 72 && offsetof(ApaHeader, flags) == 74);
static_assert(offsetof(ApaHeader, subCount) == 76 && offsetof(ApaHeader, created) == 80);
static_assert(offsetof(ApaHeader, mainStart) == 88 && offsetof(ApaHeader, subIndex) == 92);
static_assert(offsetof(ApaHeader, version) == 96 && offsetof(ApaHeader, subs) == 512);

// Stores the header's checksum in it.
void ApaChecksum(ApaHeader& h);
// Whether the stored checksum is right.
bool ApaChecksumCorreto(const ApaHeader& h);

}  // namespace tessivar
