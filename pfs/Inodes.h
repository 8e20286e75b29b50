#pragma once

#include <cstdint>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/Registros.h"

namespace tessivar {

class TParticao;

// An inode read and checked: inside its piece, with its magic, its checksum and its own place.
Resultado<PfsInode> CarregarInode(TParticao& p, uint32_t zona, uint8_t sub);
// CarregarInode's checks in two steps, for readers of many inodes at once: whether an inode may
// lie at (zona, sub) at all, and what the bytes read there (with the read's outcome) give.
Status LugarDeInode(const TParticao& p, uint32_t zona, uint8_t sub);
Resultado<PfsInode> ConferirInode(const TParticao& p, uint32_t zona, uint8_t sub, const Status& leitura,
                                  const PfsInode& inode);
// Sets the checksum and writes the inode at its own location.
Status SalvarInode(TParticao& p, PfsInode& inode);

// Every zone run an inode owns, from the inode and its chain of extra descriptors, checked.
struct SegmentosInode {
    std::vector<PfsSegment> dados;        // data runs in data order
    std::vector<PfsSegment> descritores;  // the extra descriptor zones, in chain order
    uint64_t zonasDados = 0;
};
Resultado<SegmentosInode> LerSegmentos(TParticao& p, const PfsInode& inode);

enum class TipoInode { Pasta, Arquivo, Link, Desconhecido };
TipoInode TipoDe(const PfsInode& inode);

}  // namespace tessivar
