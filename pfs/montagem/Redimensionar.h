#pragma once

// The file system's side of growing and shrinking a partition: the bitmaps of sub-partitions the
// superblock does not count yet, and the count in both superblocks.

#include <cstdint>

#include "disk/Resultado.h"

namespace tessivar {

class TParticao;

// The zones of piece `sub` its bitmap marks used beyond the piece's own structures (its header
// zone and its bitmap): what lives there.
Resultado<uint64_t> ZonasEmUso(TParticao& p, uint8_t sub);

// Whether the superblock counts `contadas` sub-partitions, fewer than the map, and every one it
// does not count holds nothing beyond its own structures: what a grow leaves until both
// superblocks have the new count, and what the console's own grow leaves until its next mount.
bool AumentoPendente(TParticao& p, uint32_t contadas);

// Finishes a pending grow as the console's mount does: the bitmaps of the sub-partitions the
// superblock does not count formatted, then the map's count written into both superblocks, in
// one round of the log.
Status ConcluirAumento(TParticao& p, uint32_t contadas);

// Writes `quantidade` as the sub-partition count of both superblocks (each keeps its other
// bytes), in one round of the log.
Status GravarQtdSubNoSuperbloco(TParticao& p, uint32_t quantidade);

}  // namespace tessivar
