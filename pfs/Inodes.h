#pragma once

#include <cstdint>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/Registros.h"

namespace tessivar {

class TParticao;

// An inode read and checked: inside its piece, with its magic, its checksum and its own place.
Resultado<PfsInode> CarregarInode(TParticao& p, uint32_t zona, uint8_t sub);
// Sets the checksum and writes the inode at its own location.
Status SalvarInode(TParticao& p, PfsInode& inode);

// Every zone run an inode owns, from the inode and its chain of extra descriptors, checked.
struct SegmentosInode {
    std::vector<PfsSegment> dados;        // data runs in data order
    std::vector<PfsSegment> descritores;  // the extra descriptor zones, in chain order
    std::vector<PfsDescritor> registros;  // those descriptors as read, in chain order
    uint64_t zonasDados = 0;
};
Resultado<SegmentosInode> LerSegmentos(TParticao& p, const PfsInode& inode);

enum class TipoInode { Pasta, Arquivo, Link, Desconhecido };
TipoInode TipoDe(const PfsInode& inode);

}  // namespace tessivar
