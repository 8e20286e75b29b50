// Checking one inode: its record, its segments, its chain of extra descriptors and its counts.
#include "pfs/VerificadorInode.h"

#include <set>

#include <fmt/format.h>

#include "disk/TParticao.h"
#include "pfs/Inodes.h"
#include "pfs/VerificadorColeta.h"

namespace tessivar {

namespace {

// Zone 40, sub 2, count 1 reads "zona 40 da sub-partição 2, 1 zona".
std::string TextoSegmento(const PfsSegment& s) {
    return fmt::format("zona {} da sub-partição {}, {}", static_cast<uint32_t>(s.zone), s.sub,
                       Quantos(s.count, "zona", "zonas"));
}

// Compares the place alone; the count takes no part.
bool MesmaZona(const PfsSegment& a, const PfsSegment& b) {
    return a.zone == b.zone && a.sub == b.sub;
}

// Whether one zone may hold a record: inside an existing piece and not its header zone.
bool ZonaValida(const TParticao& p, uint32_t zona, uint8_t sub) {
    // Zone 0 falls inside its piece, so the lookup alone would accept it; it has to be excluded
    // first.
    return zona != 0 && p.PosicaoZonas(zona, sub);
}

// Walks the used segment entries of an inode and of its extra descriptors, in segment order.
class Segmentos {
  public:
    // Holds references to the caller's objects and adds to the sums in r, so r must start at zero
    // and be walked once.
    Segmentos(TParticao& p, InodeVerificado& r, const std::string& onde, Coleta& c)
        : p_(p), r_(r), onde_(onde), c_(c) {}

    // False when the chain of descriptors broke: the inode's zones are then not all known.
    bool Verificar() {
        const PfsInode& i = r_.inode;
        uint32_t total = i.segmentCount;
        if (total == 0) {
            c_.Adicionar(Regra::InodeContagem, onde_,
                         "segmentCount 0: a entrada 0, do próprio inode, também conta");
            // Entry 0 is then taken as the one used entry: no data is read from the inode, and the
            // chain is expected to be empty.
            total = 1;
        }
        // The smaller of the two, so the subtraction that gives the entries left for the chain
        // cannot go below zero.
        const uint32_t noInode = std::min<uint32_t>(total, kSegmentosInode);
        // A wrong entry 0 is reported and the walk goes on, because the inode's place is taken
        // from location and not from this entry.
        if (!MesmaZona(i.segments[0], i.location))
            c_.Adicionar(Regra::InodeSegmento, onde_,
                         "a entrada 0 dos segmentos (" + TextoSegmento(i.segments[0]) +
                             ") não é a zona do próprio inode");
        for (uint32_t e = 1; e < noInode; ++e) Dado(i.segments[e], e);
        // Called even when nothing is left, so that a chain which should not exist is still
        // noticed.
        const bool completa = Descritores(total - noInode);
        // One finding for the lot, naming the first: a segmentCount raised by mistake would
        // otherwise give a finding per empty entry.
        if (vazios_ > 0)
            c_.Adicionar(Regra::InodeContagem, onde_,
                         fmt::format("segmentCount {} conta {} (o primeiro é o {})",
                                     static_cast<uint32_t>(i.segmentCount),
                                     Quantos(vazios_, "segmento vazio", "segmentos vazios"), primeiroVazio_));
        // The counts are compared with what was walked, which is short when the chain broke.
        if (completa) Contagens();
        return completa;
    }

  private:
    void Dado(const PfsSegment& s, uint32_t indice) {
        // The claimed length counts even when the run turns out to be outside its piece, because
        // zoneCount and the size are held against the claim.
        r_.zonasDeclaradas += s.count;
        if (s.count == 0) {
            if (vazios_++ == 0) primeiroVazio_ = indice;
            return;
        }
        // The whole run must fit, not just its first zone: a run that starts inside its piece and
        // passes the end is refused.
        if (s.zone == 0 || !p_.PosicaoZonas(s.zone, s.sub, s.count)) {
            c_.Adicionar(Regra::InodeSegmento, onde_,
                         fmt::format("o segmento {} ({}) fica fora do seu pedaço", indice, TextoSegmento(s)));
            return;
        }
        // Only runs inside their pieces get here, so the zones in dados exist in the partition;
        // zonasDados may therefore be below zonasDeclaradas.
        r_.dados.push_back(s);
        r_.zonasDados += s.count;
    }

    // Follows the chain for `restantes` more segment entries; false when it breaks.
    bool Descritores(uint32_t restantes) {
        const PfsInode& i = r_.inode;
        PfsSegment proximo = i.nextDescriptor, anterior = i.location;
        // Seeded with the inode's place, so a link back to the inode counts as a loop. Piece and
        // zone together form the key, as the same zone number exists in several pieces.
        std::set<std::pair<uint8_t, uint32_t>> vistos{{i.location.sub, i.location.zone}};
        uint32_t indice = kSegmentosInode;
        while (restantes > 0) {
            // The chain ended with entries still due.
            if (proximo.zone == 0) {
                c_.Adicionar(Regra::InodeContagem, onde_,
                             fmt::format("segmentCount {} é maior do que o inode e seus descritores guardam",
                                         static_cast<uint32_t>(i.segmentCount)));
                return false;
            }
            // Marked before it is read, which bounds the loop: each turn needs a place not seen
            // before.
            if (!vistos.insert({proximo.sub, proximo.zone}).second) {
                c_.Adicionar(Regra::InodeDescritor, onde_,
                             "a cadeia de descritores de segmentos volta à zona " + TextoSegmento(proximo));
                return false;
            }
            auto d = Descritor(proximo, anterior);
            // Descritor has already reported why. What was gathered before the break stays in r_.
            if (!d) return false;
            r_.descritores.push_back(PfsSegment::De(proximo.zone, proximo.sub, 1));
            // At least 1, since the loop runs while entries are left. If it is exactly 1, the
            // descriptor is counted but holds no data entry.
            const uint32_t aqui = std::min<uint32_t>(restantes, kSegmentosDescritor);
            // Entry 0 is the descriptor's own zone, checked in Descritor. The index goes on from
            // the inode's entries: entry 1 of the first descriptor is shown as kSegmentosInode +
            // 1.
            for (uint32_t e = 1; e < aqui; ++e) Dado(d->segments[e], indice + e);
            indice += kSegmentosDescritor;
            restantes -= aqui;
            // The next descriptor's back link must name the one just read.
            anterior = proximo;
            proximo = d->nextDescriptor;
        }
        // The counted entries were all walked, but the inode may own zones beyond them. The result
        // is false, so neither the counts nor the size are compared after this.
        if (proximo.zone != 0) {
            c_.Adicionar(
                Regra::InodeDescritor, onde_,
                fmt::format("a cadeia de descritores continua na zona {} da sub-partição {}, além do que "
                            "segmentCount {} conta",
                            static_cast<uint32_t>(proximo.zone), proximo.sub,
                            static_cast<uint32_t>(i.segmentCount)));
            return false;
        }
        return true;
    }

    // One extra descriptor, read and checked; empty when it cannot be trusted.
    std::optional<PfsDescritor> Descritor(const PfsSegment& local, const PfsSegment& anterior) {
        // Names the descriptor inside the text; onde_ stays the place of the finding, which is the
        // inode's.
        const std::string onde = fmt::format("descritor de segmentos na zona {} da sub-partição {}",
                                             static_cast<uint32_t>(local.zone), local.sub);
        // A place outside the partition is refused here, before an offset is made from it.
        if (!ZonaValida(p_, local.zone, local.sub)) {
            c_.Adicionar(Regra::InodeDescritor, onde_, onde + ": fora do seu pedaço");
            return std::nullopt;
        }
        PfsDescritor d{};
        // The multiplication is done in 64 bits so that a high zone number does not wrap.
        if (auto s = p_.LerPedaco(local.sub, uint64_t{local.zone} * kBytesZona, BytesDe(d)); !s) {
            c_.Adicionar(Regra::InodeDescritor, onde_, onde + ": não pode ser lido: " + s.falha().texto);
            return std::nullopt;
        }
        // Signature first, checksum second: a zone that was never a descriptor is reported as
        // lacking the signature.
        if (d.magic != kPfsDescritorMagic) {
            c_.Adicionar(Regra::InodeDescritor, onde_, onde + ": sem a assinatura \"IGES\"");
            return std::nullopt;
        }
        if (!PfsChecksumCorreto(BytesDe(d))) {
            c_.Adicionar(Regra::InodeDescritor, onde_, onde + ": soma de verificação errada");
            return std::nullopt;
        }
        // The two link checks report and still return the descriptor, since its checksum has shown
        // the contents to be whole.
        if (!MesmaZona(d.segments[0], local))
            c_.Adicionar(Regra::InodeDescritor, onde_, onde + ": a entrada 0 não é a sua própria zona");
        if (!MesmaZona(d.prevDescriptor, anterior))
            c_.Adicionar(
                Regra::InodeDescritor, onde_,
                fmt::format("{}: o descritor anterior (offset 24) é a zona {} da sub-partição {}, não a {} "
                            "da sub-partição {}",
                            onde, static_cast<uint32_t>(d.prevDescriptor.zone), d.prevDescriptor.sub,
                            static_cast<uint32_t>(anterior.zone), anterior.sub));
        return d;
    }

    // The counts, once the whole chain is known.
    void Contagens() {
        const PfsInode& i = r_.inode;
        const uint64_t extras = r_.descritores.size();
        // With no extras the last descriptor is the inode itself; otherwise it is the last one the
        // walk accepted.
        const PfsSegment ultimo = extras == 0 ? i.location : r_.descritores.back();
        if (!MesmaZona(i.lastDescriptor, ultimo))
            c_.Adicionar(
                Regra::InodeDescritor, onde_,
                fmt::format("o último descritor (offset 24) é a zona {} da sub-partição {}, não a {} da "
                            "sub-partição {}",
                            static_cast<uint32_t>(i.lastDescriptor.zone), i.lastDescriptor.sub,
                            static_cast<uint32_t>(ultimo.zone), ultimo.sub));
        // Counts the inode as a descriptor, so an inode without extras must say 1.
        if (i.descriptorCount != 1 + extras)
            c_.Adicionar(Regra::InodeContagem, onde_,
                         fmt::format("descriptorCount {}, mas o inode tem {} (ele mesmo e {})",
                                     static_cast<uint32_t>(i.descriptorCount),
                                     Quantos(1 + extras, "descritor", "descritores"),
                                     Quantos(extras, "extra", "extras")));
        // Zones claimed by data entries, one for the inode and one for each extra: 12 data zones
        // and 1 extra make 14.
        const uint64_t zonas = r_.zonasDeclaradas + 1 + extras;
        if (i.zoneCount != zonas)
            c_.Adicionar(
                Regra::InodeContagem, onde_,
                fmt::format(
                    "zoneCount {}, mas o inode tem {} ({} de dados, a sua e {} de descritores extras)",
                    static_cast<uint32_t>(i.zoneCount), Quantos(zonas, "zona", "zonas"), r_.zonasDeclaradas,
                    extras));
    }

    TParticao& p_;
    InodeVerificado& r_;
    // A reference, so the string must outlive the object; VerificarInodeLido uses the object
    // within a single expression.
    const std::string& onde_;
    Coleta& c_;
    uint32_t vazios_ = 0, primeiroVazio_ = 0;  // used entries without zones
};

// Magic, checksum and own place: what decides whether the inode can be trusted at all.
bool VerificarRegistro(const PfsInode& i, uint32_t zona, uint8_t sub, const std::string& onde, Coleta& c) {
    // From here each check relies on the one before: without the signature the checksum field
    // means nothing, and without a right checksum neither does location.
    if (i.magic != kPfsInodeMagic) {
        c.Adicionar(Regra::InodeAssinatura, onde,
                    fmt::format("inode na zona {} da sub-partição {} sem a assinatura de inode", zona, sub));
        return false;
    }
    if (!PfsChecksumCorreto(BytesDe(i))) {
        c.Adicionar(
            Regra::InodeSoma, onde,
            fmt::format(
                "soma de verificação errada no inode da zona {} da sub-partição {} (gravada 0x{:08X}, "
                "calculada 0x{:08X})",
                zona, sub, static_cast<uint32_t>(i.checksum), SomaPalavras(BytesDe(i))));
        return false;
    }
    // Catches an intact inode sitting in a zone that is not its own, which the two checks above
    // let through.
    if (i.location.zone != zona || i.location.sub != sub) {
        c.Adicionar(
            Regra::InodeLocal, onde,
            fmt::format("o inode da zona {} da sub-partição {} diz estar na zona {} da sub-partição {}", zona,
                        sub, static_cast<uint32_t>(i.location.zone), i.location.sub));
        return false;
    }
    return true;
}

}  // namespace

// Reads the inode and leaves the judging to VerificarInodeLido, which also serves callers that
// already hold the block.
std::optional<InodeVerificado> VerificarInode(TParticao& p, uint32_t zona, uint8_t sub,
                                              const std::string& onde, Coleta& c) {
    BlocoInode lido;
    // A place that cannot hold a record is not read. The result of the read is then left unset,
    // which does no harm because VerificarInodeLido refuses the same place before looking at it.
    if (ZonaValida(p, zona, sub))
        lido.leitura = p.LerPedaco(sub, uint64_t{zona} * kBytesZona, BytesDe(lido.inode));
    return VerificarInodeLido(p, zona, sub, onde, c, lido);
}

std::optional<InodeVerificado> VerificarInodeLido(TParticao& p, uint32_t zona, uint8_t sub,
                                                  const std::string& onde, Coleta& c,
                                                  const BlocoInode& lido) {
    // Must come before the test of the read, so that a bad place is reported as such.
    if (!ZonaValida(p, zona, sub)) {
        c.Adicionar(Regra::InodeIlegivel, onde,
                    fmt::format("o inode (zona {} da sub-partição {}) fica fora da partição", zona, sub));
        return std::nullopt;
    }
    if (!lido.leitura) {
        c.Adicionar(Regra::InodeIlegivel, onde, "o inode não pode ser lido: " + lido.leitura.falha().texto);
        return std::nullopt;
    }
    // Zeroed, because the walk adds to its sums.
    InodeVerificado r{};
    r.inode = lido.inode;
    // Nothing is returned for an inode that fails here, so its segments are not walked either.
    if (!VerificarRegistro(r.inode, zona, sub, onde, c)) return std::nullopt;
    // An unknown kind or a bad link target is reported, and the segments are still walked.
    if (TipoDe(r.inode) == TipoInode::Desconhecido)
        c.Adicionar(Regra::InodeTipo, onde,
                    fmt::format("mode 0x{:04X} não é de pasta, arquivo nem link",
                                static_cast<uint16_t>(r.inode.mode)));
    if (TipoDe(r.inode) == TipoInode::Link)
        if (auto alvo = AlvoDoLink(r.inode); !alvo) c.Adicionar(Regra::InodeLink, onde, alvo.falha().texto);
    // The left side must run first: it fills r.zonasDeclaradas, and its false keeps the size from
    // being compared with a partial sum.
    if (Segmentos(p, r, onde, c).Verificar() && ZonasPara(r.inode.size) > r.zonasDeclaradas)
        c.Adicionar(
            Regra::InodeTamanho, onde,
            fmt::format("o tamanho {} precisa de {} zonas, mas os segmentos têm {}",
                        static_cast<uint64_t>(r.inode.size), ZonasPara(r.inode.size), r.zonasDeclaradas));
    // Returned even after findings in the segments; if the chain broke, it holds the runs and
    // descriptors found up to that point.
    return r;
}

}  // namespace tessivar
