#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "disk/Bytes.h"
#include "disk/PfsTime.h"
#include "pfs/particao/TipoEntrada.h"

namespace tessivar {

inline constexpr uint32_t kPfsSuperMagic = 0x50465300;      // bytes 00 53 46 50
inline constexpr uint32_t kPfsInodeMagic = 0x53454744;      // "DGES"
inline constexpr uint32_t kPfsDescritorMagic = 0x53454749;  // "IGES": extra segment descriptors
inline constexpr uint32_t kPfsLogMagic = 0x5046534C;        // "LSFP"
inline constexpr uint32_t kPfsVersaoMaxima = 3;
// The zone sizes a console mounts (a power of two between them); every format it writes has 8 KiB.
inline constexpr uint32_t kMenorZonaConsole = 2048;
inline constexpr uint32_t kMaiorZonaConsole = 128 * 1024;

// A run of consecutive zones inside one piece (0 = main, k = sub-partition k). The same layout
// is the free-run record of the bitmaps.
struct PfsSegment {
    U32 zone;
    uint8_t sub;
    uint8_t reserved;
    U16 count;

    static PfsSegment De(uint32_t zona, uint8_t s, uint16_t n) {
        PfsSegment r{};
        r.zone = zona;
        r.sub = s;
        r.count = n;
        return r;
    }
    bool Vazio() const { return zone == 0 && sub == 0 && count == 0; }
};
static_assert(sizeof(PfsSegment) == 8);
static_assert(offsetof(PfsSegment, sub) == 4 && offsetof(PfsSegment, count) == 6);

// The superblock, at zone 512 of the main piece (two identical 512-byte copies).
struct PfsSuperblock {
    U32 magic;
    U32 version;
    // Named for what the first tools took it to be; consoles store their driver's version here.
    // The main bitmap's place never comes from it.
    U32 bitmapZone;
    U32 checkFlags;  // bit 0: a write error was seen; bit 1: errors were fixed
    U32 zoneSize;
    U32 subCount;  // sub-partitions the file system spans: must equal the APA count
    PfsSegment logArea;
    PfsSegment root;
    std::array<uint8_t, 472> unused;
};
static_assert(sizeof(PfsSuperblock) == 512);
static_assert(offsetof(PfsSuperblock, subCount) == 20 && offsetof(PfsSuperblock, logArea) == 24);
static_assert(offsetof(PfsSuperblock, root) == 32);

inline constexpr int kSegmentosInode = 114;      // entry 0 is the inode's own zone
inline constexpr int kSegmentosDescritor = 123;  // entry 0 is the descriptor's own zone

// An inode: the first KiB of a zone of its own; the second KiB is an attribute area.
struct PfsInode {
    U32 checksum;
    U32 magic;
    PfsSegment location;        // the inode's own zone
    PfsSegment nextDescriptor;  // first extra segment-descriptor inode; empty when none
    PfsSegment lastDescriptor;  // last descriptor inode: the inode's own zone when none
    PfsSegment unused32;
    std::array<PfsSegment, kSegmentosInode> segments;
    U16 mode;        // kind in mode & 0xF000
    U16 attributes;  // flags (0x80 closed cleanly, 0x4000 hidden ...), not the kind
    U16 owner;
    U16 group;
    PfsTime modifiedTime;  // shown as the modification date
    PfsTime createdTime;   // shown as the creation date
    PfsTime thirdTime;
    U64 size;
    U32 zoneCount;        // every zone the file owns: data, its own and extra descriptors
    U32 segmentCount;     // used segment entries, the own entries of descriptors included
    U32 descriptorCount;  // 1 + extra descriptors
    U32 inodeSub;
    std::array<uint8_t, 16> unused1008;
};
static_assert(sizeof(PfsInode) == 1024);
static_assert(offsetof(PfsInode, location) == 8 && offsetof(PfsInode, nextDescriptor) == 16);
static_assert(offsetof(PfsInode, lastDescriptor) == 24 && offsetof(PfsInode, segments) == 40);
static_assert(offsetof(PfsInode, mode) == 952 && offsetof(PfsInode, attributes) == 954);
static_assert(offsetof(PfsInode, owner) == 956 && offsetof(PfsInode, modifiedTime) == 960);
static_assert(offsetof(PfsInode, createdTime) == 968 && offsetof(PfsInode, thirdTime) == 976);
static_assert(offsetof(PfsInode, size) == 984 && offsetof(PfsInode, zoneCount) == 992);
static_assert(offsetof(PfsInode, segmentCount) == 996 && offsetof(PfsInode, descriptorCount) == 1000);
static_assert(offsetof(PfsInode, inodeSub) == 1004);

// An extra segment-descriptor inode, for files with more segments than the inode holds.
struct PfsDescritor {
    U32 checksum;
    U32 magic;                  // kPfsDescritorMagic
    PfsSegment location;        // consoles store the file's main inode here
    PfsSegment nextDescriptor;  // the next extra descriptor; empty in the last
    PfsSegment prevDescriptor;  // the previous descriptor (the main inode for the first)
    PfsSegment unused32;
    std::array<PfsSegment, kSegmentosDescritor> segments;
};
static_assert(sizeof(PfsDescritor) == 1024);
static_assert(offsetof(PfsDescritor, prevDescriptor) == 24 && offsetof(PfsDescritor, segments) == 40);

// The 8-byte head of a folder record; the name follows.
struct PfsDirEntry {
    U32 inode;  // zone of the entry's inode
    uint8_t sub;
    uint8_t nameLength;
    U16 lengthAndKind;  // bits 0-11 the record's length, 12-15 the kind (1 folder, 2 file, 4 link:
                        // pfs/particao/TipoEntrada.h)
};
static_assert(sizeof(PfsDirEntry) == 8);
static_assert(offsetof(PfsDirEntry, nameLength) == 5 && offsetof(PfsDirEntry, lengthAndKind) == 6);

// Stores the checksum of a 1024-byte inode or descriptor record in its first word.
void PfsChecksum(PfsInode& inode);
// A new inode's whole zone as it is written: the inode (its checksum set), then an empty
// attribute area (one record covering the second KiB, as the console writes it).
std::vector<std::byte> ZonaDoInode(PfsInode& inode);
void PfsChecksum(PfsDescritor& d);
bool PfsChecksumCorreto(std::span<const std::byte, 1024> registro);

// Zones for a byte size, rounded up; a size read from a disk may be near 2^64, so nothing is
// added to it before the division.
constexpr uint64_t ZonasPara(uint64_t bytes) {
    return bytes / kBytesZona + (bytes % kBytesZona != 0 ? 1 : 0);
}
static_assert(ZonasPara(0) == 0 && ZonasPara(8192) == 1 && ZonasPara(8193) == 2);
static_assert(ZonasPara(UINT64_MAX) == UINT64_MAX / kBytesZona + 1);

}  // namespace tessivar
