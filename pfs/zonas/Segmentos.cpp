// The zone runs of an inode, following its chain of extra segment descriptors.
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Layout.h"
#include "pfs/registros/ValidacaoInode.h"
#include "pfs/zonas/PosseZonas.h"

namespace tessivar {

// Validation gathers all it finds in `v`, but only a violation that impedes use makes this fail;
// lesser ones are dropped here and the segments are still returned.
Resultado<SegmentosInode> SegmentosDoInode(TParticao& p, const PfsInode& inode) {
    Violacoes v;
    SegmentosValidados r = ValidarSegmentos(p, inode, v);
    if (const Violacao* impede = PrimeiraQueImpede(v))
        return EmContexto(std::move(Contexto(Etapa::InodeNaZona)
                                        .Zona(inode.location.zone)
                                        .Sub(inode.location.sub)
                                        .Particao(p.Nome())),
                          impede->achado);
    return std::move(r.segmentos);
}

// When the partition tracks ownership, the inode's zones are claimed here. A disagreement does not
// fail this call: it shows in the partition's state, which turns read-only.
Resultado<SegmentosInode> LerSegmentos(TParticao& p, const PfsInode& inode) {
    auto segmentos = SegmentosDoInode(p, inode);
    if (!segmentos) return segmentos.falha();
    if (PosseZonas* posse = p.Posse()) posse->Inode(inode, *segmentos);
    return segmentos;
}

Status ForaDasEstruturas(const TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos) {
    const auto sobre = [&](const PfsSegment& s) {
        // The structures fill a piece from zone 0, so looking at where a run starts is enough.
        // With 10 structure zones, a run at zone 9 is refused and one at zone 10 cannot reach back
        // into them.
        return s.zone < Layout::ZonasDaEstrutura(s.sub, p.BytesPedaco(s.sub));
    };
    const auto recusa = [&](const PfsSegment& s, Parte parte) {
        return EmContexto(std::move(Contexto(Etapa::InodeNaZona)
                                        .Zona(inode.location.zone)
                                        .Sub(inode.location.sub)
                                        .Particao(p.Nome())),
                          Falha(Codigo::ParteSobreEstruturas).ComParte(parte).Zona(s.zone).Sub(s.sub));
    };
    if (sobre(inode.location)) return recusa(inode.location, Parte::Registro);
    for (const PfsSegment& s : segmentos.dados)
        if (sobre(s)) return recusa(s, Parte::Dados);
    for (const PfsSegment& s : segmentos.descritores)
        if (sobre(s)) return recusa(s, Parte::Descritor);
    return Ok();
}

// The check against the structures comes after LerSegmentos, so an inode refused here has already
// been put to the ownership record.
Resultado<SegmentosInode> LerSegmentosParaMudar(TParticao& p, const PfsInode& inode) {
    auto segmentos = LerSegmentos(p, inode);
    if (!segmentos) return segmentos.falha();
    TS_PROPAGAR(ForaDasEstruturas(p, inode, *segmentos));
    return segmentos;
}

}  // namespace tessivar
