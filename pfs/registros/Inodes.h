#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/registros/Registros.h"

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
    std::vector<PfsDescritor> registros;  // those descriptors as read, in chain order
    uint64_t zonasDados = 0;
};
// The runs of an inode as the caller holds it (one not on the disk yet, too).
Resultado<SegmentosInode> SegmentosDoInode(TParticao& p, const PfsInode& inode);
// The same for an inode read from the disk and trusted: its zones are recorded as its own in the
// partition's PosseZonas (pfs/PosseZonas.h).
Resultado<SegmentosInode> LerSegmentos(TParticao& p, const PfsInode& inode);
// Refuses an inode whose own zone, runs or descriptors lie over its piece's own structures
// (superblock, bitmap, log): a damaged inode may still be read, but a change must never write
// there or free those zones.
Status ForaDasEstruturas(const TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos);
// The segments of an inode that is about to be changed or freed: read and checked as above.
Resultado<SegmentosInode> LerSegmentosParaMudar(TParticao& p, const PfsInode& inode);

// The kind its mode gives.
inline TipoEntrada TipoDe(const PfsInode& inode) {
    return TipoDoModo(inode.mode);
}

// A symbolic link keeps its target inside its inode, zero-terminated, from the first segment
// entry after its own (byte 48) to the end of the segment table: at most 903 bytes.
inline constexpr size_t kInicioAlvoLink = 48;
inline constexpr size_t kMaxAlvoLink = offsetof(PfsInode, mode) - kInicioAlvoLink - 1;
static_assert(kMaxAlvoLink == 903);
void GuardarAlvoLink(PfsInode& inode, std::string_view alvo);
// The target; a failure when it is not terminated inside its area, or when the link names zones
// of data (a link owns only its inode's zone).
Resultado<std::string> AlvoDoLink(const PfsInode& inode);

}  // namespace tessivar
