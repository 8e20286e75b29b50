#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/Registros.h"

namespace tessivar {

class TParticao;

// Sets or clears the zones of the runs in the bitmaps of their pieces.
Status MarcarZonasParticao(TParticao& p, std::span<const PfsSegment> zonas, bool usado);

// The free runs of every bitmap of the partition: the main piece's first, then sub-partition
// 1's and so on, each in ascending zone order.
Resultado<std::vector<PfsSegment>> ListarLivresParticao(TParticao& p);

// Every zone an inode owns: its own, its data runs and its extra descriptors.
std::vector<PfsSegment> ZonasDoInode(const PfsInode& inode, const struct SegmentosInode& segmentos);

}  // namespace tessivar
