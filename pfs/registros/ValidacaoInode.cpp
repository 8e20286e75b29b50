/*
 * Checks an inode in two stages and adds what it finds to the caller's list. ValidarRegistroInode
 * judges the record itself; ValidarSegmentos then has Caminhada follow the segment entries through
 * the inode and its chain of descriptors, collecting the usable runs on the way. The second stage
 * does not look at the inode's magic or checksum, so it relies on the first having accepted them.
 * Each finding carries a flag for whether it blocks reading, and PrimeiraQueImpede searches for
 * that flag.
 */
#include "pfs/registros/ValidacaoInode.h"

#include <set>

#include "pfs/particao/TParticao.h"

namespace tessivar {

namespace {

// A finding that names a run: its first zone, its piece and its length.
Falha NoSegmento(Codigo c, const PfsSegment& s) {
    return std::move(Falha(c).Zona(s.zone).Sub(s.sub).Quantidade(s.count));
}

// A finding that names one zone of a piece.
Falha NaZona(Codigo c, const PfsSegment& s) {
    return std::move(Falha(c).Zona(s.zone).Sub(s.sub));
}

bool MesmaZona(const PfsSegment& a, const PfsSegment& b) {
    return a.zone == b.zone && a.sub == b.sub;
}

// Walks the used segment entries of an inode and of its extra descriptors, in segment order.
class Caminhada {
  public:
    Caminhada(TParticao& p, const PfsInode& i, Violacoes& v) : p_(p), i_(i), v_(v) {}

    SegmentosValidados Executar() {
        uint32_t total = i_.segmentCount;
        // Entry 0 stands for the inode's own zone, so a count of zero cannot be right. It is
        // reported, then taken as 1 so that the subtraction for the chain below does not wrap.
        if (total == 0) {
            Violar(Regra::InodeContagem, Falha(Codigo::SegmentosZero), true);
            total = 1;
        }
        const uint32_t noInode = std::min<uint32_t>(total, kSegmentosInode);
        if (!MesmaZona(i_.segments[0], i_.location))
            Violar(Regra::InodeSegmento, NoSegmento(Codigo::SegmentoZeroErrado, i_.segments[0]), false);
        // Data starts at entry 1; entry 0 was compared with the inode's location above and is not
        // added to the data zones.
        for (uint32_t e = 1; e < noInode; ++e) Dado(i_.segments[e], e);
        r_.completa = Descritores(total - noInode);
        if (vazios_ > 0)
            Violar(Regra::InodeContagem,
                   Falha(Codigo::SegmentosVazios)
                       .Valor(i_.segmentCount)
                       .Quantidade(vazios_)
                       .Indice(primeiroVazio_),
                   false);
        // After a broken chain the number of descriptors and zones is only partly known, so
        // comparing totals would report differences that come from the break itself.
        if (r_.completa) Contagens();
        // The size is compared with the declared zones, including those of runs outside their
        // piece, so a misplaced run is not reported a second time as a size that is too large.
        if (r_.completa && ZonasPara(i_.size) > r_.zonasDeclaradas)
            Violar(Regra::InodeTamanho,
                   Falha(Codigo::TamanhoAlemDosSegmentos)
                       .Bytes(i_.size)
                       .Esperado(ZonasPara(i_.size))
                       .Quantidade(r_.zonasDeclaradas),
                   true);
        // The result is moved out, so a Caminhada serves for one run only.
        return std::move(r_);
    }

  private:
    void Violar(Regra regra, Falha achado, bool impede) { v_.push_back({regra, std::move(achado), impede}); }

    void Dado(const PfsSegment& s, uint32_t indice) {
        // Zones are added before the run is checked, because the inode's zone count is compared
        // with what its entries declare, not with what turned out usable.
        r_.zonasDeclaradas += s.count;
        if (s.count == 0) {
            if (vazios_++ == 0) primeiroVazio_ = indice;
            return;
        }
        const auto pos = p_.PosicaoZonas(s.zone, s.sub, s.count);
        // A run starting at zone 0 is refused even when it lies inside its piece. Only when the
        // position lookup itself failed is there a cause to attach.
        if (s.zone == 0 || !pos) {
            Falha f = NoSegmento(pos ? Codigo::SegmentoNaZonaZero : Codigo::SegmentoForaDoPedaco, s);
            f.Indice(indice);
            if (!pos) f.Causa(pos.falha());
            Violar(Regra::InodeSegmento, std::move(f), true);
            return;
        }
        r_.segmentos.dados.push_back(s);
        r_.segmentos.zonasDados += s.count;
    }

    // Follows the chain for `restantes` more segment entries; false when it breaks.
    bool Descritores(uint32_t restantes) {
        PfsSegment proximo = i_.nextDescriptor, anterior = i_.location;
        // Zones already visited, starting with the inode's own, so a chain that leads back to the
        // inode is also caught as a cycle. Since each pass must add a new zone, the walk cannot go
        // round forever.
        std::set<std::pair<uint8_t, uint32_t>> vistos{{i_.location.sub, i_.location.zone}};
        uint32_t indice = kSegmentosInode;
        while (restantes > 0) {
            // Zone 0 marks the end of the chain. Reaching it with entries still to find means
            // segmentCount promises more than the chain holds.
            if (proximo.zone == 0) {
                Violar(Regra::InodeContagem, Falha(Codigo::SegmentosAlemDaCadeia).Valor(i_.segmentCount),
                       true);
                return false;
            }
            if (!vistos.insert({proximo.sub, proximo.zone}).second) {
                Violar(Regra::InodeDescritor, NoSegmento(Codigo::DescritorEmCiclo, proximo), true);
                return false;
            }
            auto d = Descritor(proximo, anterior);
            if (!d) return false;
            // Both lists grow together and only after the descriptor passed its checks, so entry n
            // of one belongs to entry n of the other. Contagens later uses the size and last
            // element of this one.
            r_.segmentos.descritores.push_back(PfsSegment::De(proximo.zone, proximo.sub, 1));
            r_.segmentos.registros.push_back(*d);
            // Entry 0 of a descriptor is its own zone but still counts in segmentCount. A count of
            // kSegmentosInode + 3 leaves 3 here: entry 0, then data entries 1 and 2, reported with
            // indices kSegmentosInode + 1 and + 2.
            const uint32_t aqui = std::min<uint32_t>(restantes, kSegmentosDescritor);
            for (uint32_t e = 1; e < aqui; ++e) Dado(d->segments[e], indice + e);
            indice += kSegmentosDescritor;
            restantes -= aqui;
            anterior = proximo;
            proximo = d->nextDescriptor;
        }
        // The counted entries were all found, so a chain that goes on past them is noted without
        // blocking the read.
        if (proximo.zone != 0)
            Violar(Regra::InodeDescritor,
                   NaZona(Codigo::CadeiaAlemDaContagem, proximo).Valor(i_.segmentCount), false);
        return true;
    }

    // One extra descriptor, read and checked; empty when it cannot be trusted.
    std::optional<PfsDescritor> Descritor(const PfsSegment& local, const PfsSegment& anterior) {
        if (!ZonaDeRegistro(p_, local.zone, local.sub)) {
            Violar(Regra::InodeDescritor, NaZona(Codigo::DescritorForaDoPedaco, local), true);
            return std::nullopt;
        }
        PfsDescritor d{};
        if (auto s = p_.LerPedaco(local.sub, uint64_t{local.zone} * kBytesZona, BytesDe(d)); !s) {
            Violar(Regra::InodeDescritor, NaZona(Codigo::DescritorIlegivel, local).Causa(s.falha()), true);
            return std::nullopt;
        }
        // The magic and checksum must hold before any field is used. The two link checks after
        // them only note a difference, and the descriptor is still returned.
        if (d.magic != kPfsDescritorMagic) {
            Violar(Regra::InodeDescritor, NaZona(Codigo::DescritorSemAssinatura, local), true);
            return std::nullopt;
        }
        if (!PfsChecksumCorreto(BytesDe(d))) {
            Violar(Regra::InodeDescritor, NaZona(Codigo::DescritorSomaErrada, local), true);
            return std::nullopt;
        }
        if (!MesmaZona(d.segments[0], local))
            Violar(Regra::InodeDescritor, NaZona(Codigo::DescritorLocalErrado, local), false);
        if (!MesmaZona(d.prevDescriptor, anterior))
            Violar(Regra::InodeDescritor,
                   NaZona(Codigo::DescritorAnteriorErrado, local)
                       .OutraZona(d.prevDescriptor.zone)
                       .OutraSub(d.prevDescriptor.sub)
                       .Valor(anterior.zone)
                       .Esperado(anterior.sub),
                   false);
        return d;
    }

    // The counts, once the whole chain is known.
    void Contagens() {
        const uint64_t extras = r_.segmentos.descritores.size();
        // Without extra descriptors the inode counts as the last one, so lastDescriptor should
        // then name the inode's own zone.
        const PfsSegment ultimo = extras == 0 ? i_.location : r_.segmentos.descritores.back();
        if (!MesmaZona(i_.lastDescriptor, ultimo))
            Violar(Regra::InodeDescritor,
                   NaZona(Codigo::UltimoDescritorErrado, i_.lastDescriptor)
                       .OutraZona(ultimo.zone)
                       .OutraSub(ultimo.sub),
                   false);
        if (i_.descriptorCount != 1 + extras)
            Violar(Regra::InodeContagem,
                   Falha(Codigo::ContagemDescritores)
                       .Valor(i_.descriptorCount)
                       .Esperado(1 + extras)
                       .Quantidade(extras),
                   false);
        // The inode and each extra descriptor take one zone apiece: 10 data zones with 2 extra
        // descriptors make 13, and descriptorCount should be 3.
        const uint64_t zonas = r_.zonasDeclaradas + 1 + extras;
        if (i_.zoneCount != zonas)
            Violar(Regra::InodeContagem,
                   Falha(Codigo::ContagemZonas)
                       .Valor(i_.zoneCount)
                       .Esperado(zonas)
                       .Quantidade(r_.zonasDeclaradas)
                       .OutraQuantidade(extras),
                   false);
    }

    TParticao& p_;
    const PfsInode& i_;
    Violacoes& v_;
    SegmentosValidados r_;
    uint32_t vazios_ = 0, primeiroVazio_ = 0;  // used entries without zones
};

}  // namespace

bool ZonaDeRegistro(const TParticao& p, uint32_t zona, uint8_t sub) {
    return zona != 0 && p.PosicaoZonas(zona, sub);
}

bool ValidarRegistroInode(const PfsInode& i, uint32_t zona, uint8_t sub, Violacoes& v) {
    if (i.magic != kPfsInodeMagic) {
        v.push_back({Regra::InodeAssinatura, Falha(Codigo::InodeSemAssinatura), true});
        return false;
    }
    if (!PfsChecksumCorreto(BytesDe(i))) {
        v.push_back({Regra::InodeSoma,
                     Falha(Codigo::InodeSomaErrada).Valor(i.checksum).Esperado(SomaPalavras(BytesDe(i))),
                     true});
        return false;
    }
    // A record can be intact and still belong elsewhere, so the place it was read from is compared
    // with the one it states. The finding carries the stated place.
    if (i.location.zone != zona || i.location.sub != sub) {
        v.push_back({Regra::InodeLocal, NaZona(Codigo::InodeLocalErrado, i.location), true});
        return false;
    }
    // From here on findings do not block: the record is accepted even if its kind is unknown or
    // its link target is bad.
    if (TipoDe(i) == TipoEntrada::Ilegivel)
        v.push_back({Regra::InodeTipo, Falha(Codigo::InodeModoDesconhecido).Modo(i.mode), false});
    if (TipoDe(i) == TipoEntrada::Link)
        if (auto alvo = AlvoDoLink(i); !alvo) v.push_back({Regra::InodeLink, alvo.falha(), false});
    return true;
}

SegmentosValidados ValidarSegmentos(TParticao& p, const PfsInode& i, Violacoes& v) {
    return Caminhada(p, i, v).Executar();
}

const Violacao* PrimeiraQueImpede(const Violacoes& v) {
    // Findings are searched in the order they were added. The pointer refers into `v`, so it stops
    // being valid once the list is changed in a way that moves its elements.
    for (const Violacao& x : v)
        if (x.impedeLeitura) return &x;
    return nullptr;
}

}  // namespace tessivar
