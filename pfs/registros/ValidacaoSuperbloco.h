#pragma once

#include "pfs/registros/Registros.h"
#include "pfs/registros/ValidacaoInode.h"

namespace tessivar {

class TParticao;

// The rules of a partition's superblock and layout, the same for the mount and the disk checker:
// the PFS magic, a version and a zone size consoles mount, pieces large enough for their
// structures, the root inside the partition, no more sub-partitions than the APA map lists (each
// keeps the file system from being read); fewer sub-partitions than the map and the log's place
// (the partition may then be read, not changed); where the layout puts the log and the root.
void ValidarSuperbloco(const TParticao& p, const PfsSuperblock& sb, Violacoes& v);

// Whether the superblock places the log where it can be: 16 zones of the main piece past the
// superblock.
bool DiarioNoLugar(const TParticao& p, const PfsSuperblock& sb);

}  // namespace tessivar
