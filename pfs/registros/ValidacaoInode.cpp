#include "pfs/registros/ValidacaoInode.h"

#include <set>

#include <fmt/format.h>

#include "pfs/particao/TParticao.h"

namespace tessivar {

namespace {

std::string Quantidade(uint64_t n, const char* um, const char* varios) {
    return fmt::format("{} {}", n, n == 1 ? um : varios);
}

std::string TextoSegmento(const PfsSegment& s) {
    return fmt::format("zona {} da sub-partição {}, {}", static_cast<uint32_t>(s.zone), s.sub,
                       Quantidade(s.count, "zona", "zonas"));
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
        if (total == 0) {
            Violar(Regra::InodeContagem, "segmentCount 0: a entrada 0, do próprio inode, também conta", true);
            total = 1;
        }
        const uint32_t noInode = std::min<uint32_t>(total, kSegmentosInode);
        if (!MesmaZona(i_.segments[0], i_.location))
            Violar(Regra::InodeSegmento,
                   "a entrada 0 dos segmentos (" + TextoSegmento(i_.segments[0]) +
                       ") não é a zona do próprio inode",
                   false);
        for (uint32_t e = 1; e < noInode; ++e) Dado(i_.segments[e], e);
        r_.completa = Descritores(total - noInode);
        if (vazios_ > 0)
            Violar(Regra::InodeContagem,
                   fmt::format("segmentCount {} conta {} (o primeiro é o {})",
                               static_cast<uint32_t>(i_.segmentCount),
                               Quantidade(vazios_, "segmento vazio", "segmentos vazios"), primeiroVazio_),
                   false);
        if (r_.completa) Contagens();
        if (r_.completa && ZonasPara(i_.size) > r_.zonasDeclaradas)
            Violar(Regra::InodeTamanho,
                   fmt::format("o tamanho {} precisa de {} zonas, mas os segmentos têm {}",
                               static_cast<uint64_t>(i_.size), ZonasPara(i_.size), r_.zonasDeclaradas),
                   true);
        return std::move(r_);
    }

  private:
    void Violar(Regra regra, std::string texto, bool impede) {
        v_.push_back({regra, std::move(texto), impede});
    }

    void Dado(const PfsSegment& s, uint32_t indice) {
        r_.zonasDeclaradas += s.count;
        if (s.count == 0) {
            if (vazios_++ == 0) primeiroVazio_ = indice;
            return;
        }
        const auto pos = p_.PosicaoZonas(s.zone, s.sub, s.count);
        if (s.zone == 0 || !pos) {
            Violar(Regra::InodeSegmento,
                   fmt::format("o segmento {} ({}) fica fora do seu pedaço{}", indice, TextoSegmento(s),
                               pos ? " (a zona 0 guarda o cabeçalho APA)" : " (" + pos.falha().texto + ")"),
                   true);
            return;
        }
        r_.segmentos.dados.push_back(s);
        r_.segmentos.zonasDados += s.count;
    }

    // Follows the chain for `restantes` more segment entries; false when it breaks.
    bool Descritores(uint32_t restantes) {
        PfsSegment proximo = i_.nextDescriptor, anterior = i_.location;
        std::set<std::pair<uint8_t, uint32_t>> vistos{{i_.location.sub, i_.location.zone}};
        uint32_t indice = kSegmentosInode;
        while (restantes > 0) {
            if (proximo.zone == 0) {
                Violar(Regra::InodeContagem,
                       fmt::format("segmentCount {} é maior do que o inode e seus descritores guardam",
                                   static_cast<uint32_t>(i_.segmentCount)),
                       true);
                return false;
            }
            if (!vistos.insert({proximo.sub, proximo.zone}).second) {
                Violar(Regra::InodeDescritor,
                       "a cadeia de descritores de segmentos volta à zona " + TextoSegmento(proximo), true);
                return false;
            }
            auto d = Descritor(proximo, anterior);
            if (!d) return false;
            r_.segmentos.descritores.push_back(PfsSegment::De(proximo.zone, proximo.sub, 1));
            r_.segmentos.registros.push_back(*d);
            const uint32_t aqui = std::min<uint32_t>(restantes, kSegmentosDescritor);
            for (uint32_t e = 1; e < aqui; ++e) Dado(d->segments[e], indice + e);
            indice += kSegmentosDescritor;
            restantes -= aqui;
            anterior = proximo;
            proximo = d->nextDescriptor;
        }
        if (proximo.zone != 0)
            Violar(Regra::InodeDescritor,
                   fmt::format("a cadeia de descritores continua na zona {} da sub-partição {}, além do que "
                               "segmentCount {} conta",
                               static_cast<uint32_t>(proximo.zone), proximo.sub,
                               static_cast<uint32_t>(i_.segmentCount)),
                   false);
        return true;
    }

    // One extra descriptor, read and checked; empty when it cannot be trusted.
    std::optional<PfsDescritor> Descritor(const PfsSegment& local, const PfsSegment& anterior) {
        const std::string onde = fmt::format("descritor de segmentos na zona {} da sub-partição {}",
                                             static_cast<uint32_t>(local.zone), local.sub);
        if (!ZonaDeRegistro(p_, local.zone, local.sub)) {
            Violar(Regra::InodeDescritor, onde + ": fora do seu pedaço", true);
            return std::nullopt;
        }
        PfsDescritor d{};
        if (auto s = p_.LerPedaco(local.sub, uint64_t{local.zone} * kBytesZona, BytesDe(d)); !s) {
            Violar(Regra::InodeDescritor, onde + ": não pode ser lido: " + s.falha().texto, true);
            return std::nullopt;
        }
        if (d.magic != kPfsDescritorMagic) {
            Violar(Regra::InodeDescritor, onde + ": sem a assinatura \"IGES\"", true);
            return std::nullopt;
        }
        if (!PfsChecksumCorreto(BytesDe(d))) {
            Violar(Regra::InodeDescritor, onde + ": soma de verificação errada", true);
            return std::nullopt;
        }
        if (!MesmaZona(d.segments[0], local))
            Violar(Regra::InodeDescritor, onde + ": a entrada 0 não é a sua própria zona", false);
        if (!MesmaZona(d.prevDescriptor, anterior))
            Violar(
                Regra::InodeDescritor,
                fmt::format("{}: o descritor anterior (offset 24) é a zona {} da sub-partição {}, não a {} "
                            "da sub-partição {}",
                            onde, static_cast<uint32_t>(d.prevDescriptor.zone), d.prevDescriptor.sub,
                            static_cast<uint32_t>(anterior.zone), anterior.sub),
                false);
        return d;
    }

    // The counts, once the whole chain is known.
    void Contagens() {
        const uint64_t extras = r_.segmentos.descritores.size();
        const PfsSegment ultimo = extras == 0 ? i_.location : r_.segmentos.descritores.back();
        if (!MesmaZona(i_.lastDescriptor, ultimo))
            Violar(Regra::InodeDescritor,
                   fmt::format("o último descritor (offset 24) é a zona {} da sub-partição {}, não a {} da "
                               "sub-partição {}",
                               static_cast<uint32_t>(i_.lastDescriptor.zone), i_.lastDescriptor.sub,
                               static_cast<uint32_t>(ultimo.zone), ultimo.sub),
                   false);
        if (i_.descriptorCount != 1 + extras)
            Violar(Regra::InodeContagem,
                   fmt::format("descriptorCount {}, mas o inode tem {} (ele mesmo e {})",
                               static_cast<uint32_t>(i_.descriptorCount),
                               Quantidade(1 + extras, "descritor", "descritores"),
                               Quantidade(extras, "extra", "extras")),
                   false);
        const uint64_t zonas = r_.zonasDeclaradas + 1 + extras;
        if (i_.zoneCount != zonas)
            Violar(Regra::InodeContagem,
                   fmt::format(
                       "zoneCount {}, mas o inode tem {} ({} de dados, a sua e {} de descritores extras)",
                       static_cast<uint32_t>(i_.zoneCount), Quantidade(zonas, "zona", "zonas"),
                       r_.zonasDeclaradas, extras),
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
        v.push_back({Regra::InodeAssinatura, "assinatura de inode ausente", true});
        return false;
    }
    if (!PfsChecksumCorreto(BytesDe(i))) {
        v.push_back({Regra::InodeSoma,
                     fmt::format("soma de verificação errada (gravada 0x{:08X}, calculada 0x{:08X})",
                                 static_cast<uint32_t>(i.checksum), SomaPalavras(BytesDe(i))),
                     true});
        return false;
    }
    if (i.location.zone != zona || i.location.sub != sub) {
        v.push_back({Regra::InodeLocal,
                     fmt::format("o inode diz estar na zona {} da sub-partição {}",
                                 static_cast<uint32_t>(i.location.zone), i.location.sub),
                     true});
        return false;
    }
    if (TipoDe(i) == TipoEntrada::Ilegivel)
        v.push_back(
            {Regra::InodeTipo,
             fmt::format("mode 0x{:04X} não é de pasta, arquivo nem link", static_cast<uint16_t>(i.mode)),
             false});
    if (TipoDe(i) == TipoEntrada::Link)
        if (auto alvo = AlvoDoLink(i); !alvo) v.push_back({Regra::InodeLink, alvo.falha().texto, false});
    return true;
}

SegmentosValidados ValidarSegmentos(TParticao& p, const PfsInode& i, Violacoes& v) {
    return Caminhada(p, i, v).Executar();
}

const Violacao* PrimeiraQueImpede(const Violacoes& v) {
    for (const Violacao& x : v)
        if (x.impedeLeitura) return &x;
    return nullptr;
}

}  // namespace tessivar
