#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/Falha.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Regras.h"

namespace tessivar {

class TParticao;

// What a record breaks: the rule, what was found (its code and values, without the place, which the
// caller knows), and whether the record can still be read for what it names.
struct Violacao {
    Regra regra;
    Falha achado;
    bool impedeLeitura;
};
using Violacoes = std::vector<Violacao>;

// Whether one zone may hold a record (an inode, a descriptor, the root): inside an existing piece
// and not its header zone.
bool ZonaDeRegistro(const TParticao& p, uint32_t zona, uint8_t sub);

// The rules of an inode's own record, the same for every reader of it (the file system and the
// disk checker): its magic, checksum and own place decide whether it can be trusted at all (false
// when not); a kind that is none of the known ones and a link whose target does not end inside
// it are noted as well.
bool ValidarRegistroInode(const PfsInode& i, uint32_t zona, uint8_t sub, Violacoes& v);

// An inode's segment entries and its chain of extra descriptors, walked in segment order and
// checked against the partition: runs inside their pieces, each descriptor's record and links,
// the counts (segmentCount, descriptorCount, zoneCount) and the size against the zones.
struct SegmentosValidados {
    SegmentosInode segmentos;      // the runs inside their pieces, the descriptors that could be read
    uint64_t zonasDeclaradas = 0;  // zones of every used data entry, inside its piece or not
    bool completa = true;          // false when the chain broke: not every zone is known
};
SegmentosValidados ValidarSegmentos(TParticao& p, const PfsInode& i, Violacoes& v);

// The first violation that keeps the record from being read, when there is one.
const Violacao* PrimeiraQueImpede(const Violacoes& v);

}  // namespace tessivar
