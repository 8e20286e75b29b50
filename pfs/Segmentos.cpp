// The zone runs of an inode, following its chain of extra segment descriptors.
#include <set>

#include <fmt/format.h>

#include "disk/TParticao.h"
#include "pfs/Inodes.h"

namespace tessivar {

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

namespace {

std::string Onde(const TParticao& p, const PfsInode& inode) {
    return fmt::format("inode na zona {} da sub-partição {} de {}",
                       static_cast<uint32_t>(inode.location.zone), inode.location.sub, p.Nome);
}

// A data run named by an inode: inside its piece and never the piece's header zone.
Status VerificarSegmento(const TParticao& p, const PfsSegment& s) {
    if (s.count == 0) return Ok();
    if (s.zone == 0) return Falha{fmt::format("segmento na zona 0 da sub-partição {}", s.sub)};
    if (auto pos = p.PosicaoZonas(s.zone, s.sub, s.count); !pos) return pos.falha();
    return Ok();
}

Status Acrescentar(const TParticao& p, const PfsSegment& s, SegmentosInode& r) {
    TS_PROPAGAR(VerificarSegmento(p, s));
    if (s.count == 0) return Ok();
    r.dados.push_back(s);
    r.zonasDados += s.count;
    return Ok();
}

Resultado<PfsDescritor> LerDescritor(TParticao& p, const PfsSegment& local) {
    const std::string onde = fmt::format("descritor de segmentos na zona {} da sub-partição {}",
                                         static_cast<uint32_t>(local.zone), local.sub);
    if (local.zone == 0) return Falha{onde + ": zona 0"};
    if (auto pos = p.PosicaoZonas(local.zone, local.sub); !pos) return EmContexto(onde, pos.falha());
    PfsDescritor d{};
    if (auto s = p.LerPedaco(local.sub, uint64_t{local.zone} * kBytesZona, BytesDe(d)); !s)
        return EmContexto(onde, s.falha());
    if (d.magic != kPfsDescritorMagic) return Falha{onde + ": assinatura ausente"};
    if (!PfsChecksumCorreto(BytesDe(d))) return Falha{onde + ": soma de verificação errada"};
    if (d.segments[0].zone != local.zone || d.segments[0].sub != local.sub)
        return Falha{onde + ": a primeira entrada não é a própria zona"};
    return d;
}

}  // namespace

Resultado<SegmentosInode> LerSegmentos(TParticao& p, const PfsInode& inode) {
    SegmentosInode r;
    const uint32_t total = inode.segmentCount;
    if (total == 0) return Falha{Onde(p, inode) + ": nenhum segmento (nem o do próprio inode)"};
    const uint32_t noInode = std::min<uint32_t>(total, kSegmentosInode);
    for (uint32_t i = 1; i < noInode; ++i)
        if (auto s = Acrescentar(p, inode.segments[i], r); !s) return EmContexto(Onde(p, inode), s.falha());

    uint32_t restantes = total - noInode;
    PfsSegment proximo = inode.nextDescriptor;
    std::set<std::pair<uint8_t, uint32_t>> vistos{{inode.location.sub, inode.location.zone}};
    while (restantes > 0) {
        if (proximo.zone == 0)
            return Falha{fmt::format("{}: segmentCount {} é maior do que o inode e seus descritores guardam",
                                     Onde(p, inode), total)};
        if (!vistos.insert({proximo.sub, proximo.zone}).second)
            return Falha{Onde(p, inode) + ": a cadeia de descritores de segmentos forma um ciclo"};
        auto d = LerDescritor(p, proximo);
        if (!d) return EmContexto(Onde(p, inode), d.falha());
        r.descritores.push_back(PfsSegment::De(proximo.zone, proximo.sub, 1));
        r.registros.push_back(*d);
        const uint32_t aqui = std::min<uint32_t>(restantes, kSegmentosDescritor);
        for (uint32_t i = 1; i < aqui; ++i)
            if (auto s = Acrescentar(p, d->segments[i], r); !s) return EmContexto(Onde(p, inode), s.falha());
        restantes -= aqui;
        proximo = d->nextDescriptor;
    }
    if (r.zonasDados < ZonasPara(inode.size))
        return Falha{fmt::format("{}: o tamanho {} precisa de {} zonas, mas os segmentos têm {}",
                                 Onde(p, inode), static_cast<uint64_t>(inode.size), ZonasPara(inode.size),
                                 r.zonasDados)};
    return r;
}

}  // namespace tessivar
