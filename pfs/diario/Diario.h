#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "disk/Bytes.h"
#include "disk/Resultado.h"

namespace tessivar {

class TParticao;

// The PFS log of a partition: 128 KiB at the superblock's `logArea` zone of the main piece: a
// 1024-byte header in log sectors 0-1, then copies of 1024-byte metadata blocks.
inline constexpr int kEntradasDiario = 127;
inline constexpr uint32_t kSetoresDiario = 256;

struct EntradaDiario {
    U32 sector;     // from the start of piece `sub`, even: one 1024-byte block
    U16 sub;        // 0 the main piece, k the k-th sub-partition
    U16 logSector;  // where the block's copy lies, from the log's first sector
};
static_assert(sizeof(EntradaDiario) == 8);

struct CabecalhoDiario {
    U32 magic;  // kPfsLogMagic
    U16 count;
    U16 checksum;  // low 16 bits of the sum of words 2 to 255
    std::array<EntradaDiario, kEntradasDiario> entries;
};
static_assert(sizeof(CabecalhoDiario) == 1024);
static_assert(offsetof(CabecalhoDiario, count) == 4 && offsetof(CabecalhoDiario, checksum) == 6);
static_assert(offsetof(CabecalhoDiario, entries) == 8);

uint16_t SomaDiario(const CabecalhoDiario& c);
// The magic followed by 1020 zero bytes.
CabecalhoDiario DiarioLimpo();

// A metadata block by its place: piece and sector inside it.
struct ChaveBloco {
    uint8_t sub;
    uint32_t setor;
    auto operator<=>(const ChaveBloco&) const = default;
};
using Bloco = std::array<std::byte, 1024>;
using Blocos = std::map<ChaveBloco, Bloco>;

// Blocks that reads of a partition see instead of the disk: a log that this session may not
// replay, or a round that failed after its header was written.
struct SobreposicaoDiario {
    Blocos blocos;
};

// Writes one round of at most 127 blocks the console's way: the copies into the log, a flush,
// the header with the entries, a flush, the blocks in place, a flush, the clean header, a flush.
// A failure once the header may be on the disk has Codigo::DiarioPendente: the next mount replays
// the round.
Status GravarRodada(TParticao& p, const Blocos& blocos);

// Reads the log at the mount: replays it when the partition may be written (saying so once),
// else keeps its blocks for reading. Fails when the log cannot be read or replayed.
Status PrepararDiario(TParticao& p, bool podeGravar);

// What a log holds, checked as the console checks it when it replays.
struct DiarioLido {
    bool limpo = false;            // exactly the clean header
    bool valido = false;           // magic and checksum right
    uint16_t entradas = 0;         // the count in the header
    Blocos blocos;                 // the accepted entries' copies
    std::vector<Falha> recusadas;  // why each refused entry was refused
};
Resultado<DiarioLido> LerDiario(TParticao& p);

// Replays a log that holds entries, then resets it; the number of blocks copied.
Resultado<int> ReaplicarDiario(TParticao& p, const DiarioLido& d);

}  // namespace tessivar
