// The zone runs of an inode, following its chain of extra segment descriptors.
#include <fmt/format.h>

#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/ValidacaoInode.h"
#include "pfs/zonas/PosseZonas.h"

namespace tessivar {

Resultado<SegmentosInode> SegmentosDoInode(TParticao& p, const PfsInode& inode) {
    Violacoes v;
    SegmentosValidados r = ValidarSegmentos(p, inode, v);
    if (const Violacao* impede = PrimeiraQueImpede(v))
        return Falha{fmt::format("inode na zona {} da sub-partição {} de {}: {}",
                                 static_cast<uint32_t>(inode.location.zone), inode.location.sub, p.Nome(),
                                 impede->texto),
                     Codigo::Danificado};
    return std::move(r.segmentos);
}

Resultado<SegmentosInode> LerSegmentos(TParticao& p, const PfsInode& inode) {
    auto segmentos = SegmentosDoInode(p, inode);
    if (!segmentos) return segmentos.falha();
    if (PosseZonas* posse = p.Posse()) posse->Inode(inode, *segmentos);
    return segmentos;
}

Status ForaDasEstruturas(const TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos) {
    const auto sobre = [&](const PfsSegment& s) {
        return s.zone < Layout::ZonasDaEstrutura(s.sub, p.BytesPedaco(s.sub));
    };
    const auto recusa = [&](const PfsSegment& s, const char* oque) {
        return Falha{fmt::format("o inode na zona {} da sub-partição {} de {} põe {} na zona {} da "
                                 "sub-partição {}, que pertence às estruturas do sistema de arquivos",
                                 static_cast<uint32_t>(inode.location.zone), inode.location.sub, p.Nome(),
                                 oque, static_cast<uint32_t>(s.zone), s.sub),
                     Codigo::Danificado};
    };
    if (sobre(inode.location)) return recusa(inode.location, "o próprio registro");
    for (const PfsSegment& s : segmentos.dados)
        if (sobre(s)) return recusa(s, "dados");
    for (const PfsSegment& s : segmentos.descritores)
        if (sobre(s)) return recusa(s, "um descritor de segmentos");
    return Ok();
}

Resultado<SegmentosInode> LerSegmentosParaMudar(TParticao& p, const PfsInode& inode) {
    auto segmentos = LerSegmentos(p, inode);
    if (!segmentos) return segmentos.falha();
    TS_PROPAGAR(ForaDasEstruturas(p, inode, *segmentos));
    return segmentos;
}

}  // namespace tessivar
