// The zone runs of an inode, following its chain of extra segment descriptors.
#include <fmt/format.h>

#include "pfs/Inodes.h"
#include "pfs/TParticao.h"
#include "pfs/ValidacaoInode.h"

namespace tessivar {

// Only the type bits of the mode are compared, so the other mode bits do not affect the answer.
TipoInode TipoDe(const PfsInode& inode) {
    switch (inode.mode & kModoTipo) {
        case kModoPasta:
            return TipoInode::Pasta;
        case kModoArquivo:
            return TipoInode::Arquivo;
        case kModoLink:
            return TipoInode::Link;
        default:
            return TipoInode::Desconhecido;
    }
}

// Fails only on a violation that prevents reading, naming the inode's zone and piece. Lesser
// violations are dropped here, and the caller gets the segments without hearing of them.
Resultado<SegmentosInode> LerSegmentos(TParticao& p, const PfsInode& inode) {
    Violacoes v;
    SegmentosValidados r = ValidarSegmentos(p, inode, v);
    if (const Violacao* impede = PrimeiraQueImpede(v))
        return Falha{fmt::format("inode na zona {} da sub-partição {} de {}: {}",
                                 static_cast<uint32_t>(inode.location.zone), inode.location.sub, p.Nome,
                                 impede->texto)};
    return std::move(r.segmentos);
}

}  // namespace tessivar
