// Choosing zones for a new file or folder, and the inode that names them.
#include "pfs/zonas/Alocacao.h"

#include <algorithm>
#include <optional>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/InodeEditavel.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

// The inode's zone comes first, then the data, then the descriptors, so the list has an entry even
// for an empty file.
std::vector<PfsSegment> Alocacao::TodasAsZonas() const {
    std::vector<PfsSegment> z{inode};
    z.insert(z.end(), dados.begin(), dados.end());
    z.insert(z.end(), descritores.begin(), descritores.end());
    return z;
}

namespace {

// A segment entry keeps its zone count in 16 bits, so 65,535 is the longest run one entry can
// describe.
constexpr uint64_t kMaxRun = 0xFFFF;

// Takes zones from the chosen free runs one after the other.
class Corrente {
  public:
    explicit Corrente(std::vector<PfsSegment> runs) : runs_(std::move(runs)) {}
    bool Vazia() const { return indice_ >= runs_.size(); }
    // Up to `maximo` zones from where the last take stopped, not crossing into the next run.
    PfsSegment Tomar(uint64_t maximo) {
        // Needs a run to take from: the caller checks Vazia() before each call, as indice_ is not
        // checked here.
        const PfsSegment& run = runs_[indice_];
        const auto n = static_cast<uint16_t>(std::min<uint64_t>(maximo, run.count - usado_));
        const auto r = PfsSegment::De(run.zone + usado_, run.sub, n);
        usado_ += n;
        // Moving on as soon as a run is used up keeps Vazia() exact and makes the next take start
        // at the following run.
        if (usado_ == run.count) {
            ++indice_;
            usado_ = 0;
        }
        return r;
    }

  private:
    std::vector<PfsSegment> runs_;
    size_t indice_ = 0;
    uint32_t usado_ = 0;
};

// The inode, the data and the descriptors taken from the runs in order.
std::optional<Alocacao> Distribuir(std::vector<PfsSegment> runs, uint64_t zonasDados) {
    Corrente c(std::move(runs));
    if (c.Vazia()) return std::nullopt;
    Alocacao a;
    a.inode = c.Tomar(1);
    a.zonasDados = zonasDados;
    uint64_t restante = zonasDados;
    // Entries still free in the table being filled, the inode's first and then that of the newest
    // descriptor. Entry 0 of each table names the table's own zone, hence the minus one.
    size_t vagas = kSegmentosInode - 1;
    while (restante > 0) {
        if (c.Vazia()) return std::nullopt;
        // The table is full and data remains, so the last take used up its run and the descriptor
        // gets the first zone of the next one. That run may have been a single zone, so the loop
        // goes back to test Vazia() before taking data.
        if (vagas == 0) {
            a.descritores.push_back(c.Tomar(1));
            vagas = kSegmentosDescritor - 1;
            continue;
        }
        const PfsSegment s = c.Tomar(restante);
        a.dados.push_back(s);
        restante -= s.count;
        --vagas;
    }
    return a;
}

// Splits a run longer than a segment entry holds into entries of at most 65,535 zones.
std::vector<PfsSegment> EmEntradas(uint32_t zona, uint8_t sub, uint64_t zonas) {
    // With 70,000 zones from zone 100 the entries are zone 100 with 65,535 zones and zone 65,635
    // with the other 4,465. Zero zones give no entry.
    std::vector<PfsSegment> r;
    for (uint64_t feito = 0; feito < zonas; feito += kMaxRun)
        r.push_back(PfsSegment::De(static_cast<uint32_t>(zona + feito), sub,
                                   static_cast<uint16_t>(std::min(kMaxRun, zonas - feito))));
    return r;
}

// The longest free runs until they hold the data, the inode and the descriptors they need, in
// disk order; nothing when all the free zones are not enough.
std::optional<std::vector<PfsSegment>> MaisLongas(std::vector<PfsSegment> livres, uint64_t zonasDados) {
    // Taking the longest runs first gives the fewest runs; the stable sort keeps runs of equal
    // length in the order they were listed.
    std::stable_sort(livres.begin(), livres.end(),
                     [](const PfsSegment& a, const PfsSegment& b) { return a.count > b.count; });
    std::vector<PfsSegment> escolhidas;
    uint64_t soma = 0;
    // Worked out again for each run chosen, because one more run can call for one more descriptor,
    // which needs a zone too. For 10 data zones and free runs of 6, 4 and 3, the need is 11: 6 and
    // 10 fall short, 13 is enough, and all three are chosen.
    const auto precisa = [&] { return zonasDados + 1 + DescritoresPara(escolhidas.size()); };
    for (const PfsSegment& run : livres) {
        if (soma >= precisa()) break;
        escolhidas.push_back(run);
        soma += run.count;
    }
    if (soma < precisa()) return std::nullopt;
    // Back to disk order, so that the file's data ascends on the disk and the inode gets the
    // lowest zone chosen.
    std::sort(escolhidas.begin(), escolhidas.end(), [](const PfsSegment& a, const PfsSegment& b) {
        return a.sub != b.sub ? a.sub < b.sub : a.zone < b.zone;
    });
    return escolhidas;
}

// The need is the data plus one zone for the inode, without descriptors; a caller that wants n
// bare zones therefore passes n - 1. When the free zones cannot be counted, the text says 0 free
// and the refusal stays SemEspaco.
Falha SemEspaco(TParticao& p, uint64_t zonasDados) {
    const auto disponiveis = ZonasDisponiveis(p);
    const uint64_t livres = disponiveis ? *disponiveis : 0;
    return Falha(Codigo::SemEspaco)
        .BytesNecessarios((zonasDados + 1) * kBytesZona)
        .Particao(p.Nome())
        .BytesLivres(livres * kBytesZona);
}

}  // namespace

// The first run of the partition's pieces, in order, that holds `zonas` zones.
Resultado<std::optional<PfsSegment>> PrimeiraQueCabe(TParticao& p, uint64_t zonas) {
    // Piece 0 is the main one, so the loop runs up to and including QtdSub(). A piece with no
    // bitmap is passed over, while a failed search ends the whole search: an empty optional means
    // only that no run was found.
    for (int k = 0; k <= p.QtdSub(); ++k) {
        TFPS_Bitmap* b = p.Bitmap(static_cast<uint8_t>(k));
        if (!b) continue;
        auto z = b->ProcurarCorrida(zonas);
        if (!z) return z.falha();
        if (*z) return std::optional(PfsSegment::De(**z, static_cast<uint8_t>(k), 0));
    }
    return std::optional<PfsSegment>{};
}

Resultado<Alocacao> EscolherZonas(TParticao& p, uint64_t tamanho) {
    TS_PROPAGAR(p.Alteravel());
    const uint64_t zonasDados = ZonasPara(tamanho);
    // This way uses no descriptors, so the data must fit the inode's own entries at 65,535 zones
    // each. Larger files go straight to the list of free runs.
    if (zonasDados + 1 <= kMaxRun * (kSegmentosInode - 1)) {
        auto primeira = PrimeiraQueCabe(p, zonasDados + 1);
        if (!primeira) return primeira.falha();
        if (*primeira) {
            const PfsSegment& run = **primeira;
            // The inode takes the first zone of the run and the data starts right after it: for 3
            // data zones and a run at zone 200, the inode is at 200 and the data at 201 to 203.
            Alocacao a{PfsSegment::De(run.zone, run.sub, 1),
                       EmEntradas(run.zone + 1, run.sub, zonasDados),
                       {},
                       zonasDados};
            return a;
        }
    }
    auto livres = ListarLivresParticao(p);
    if (!livres) return livres.falha();
    auto runs = MaisLongas(std::move(*livres), zonasDados);
    if (!runs) return SemEspaco(p, zonasDados);
    if (auto a = Distribuir(std::move(*runs), zonasDados)) return *a;
    return SemEspaco(p, zonasDados);
}

Resultado<PfsSegment> ProximaCorrida(TParticao& p, uint64_t zonas) {
    TS_PROPAGAR(p.Alteravel());
    // The result is one segment entry, so it may hold fewer zones than asked for; a caller that
    // needs them all has to call again for the rest.
    const uint64_t quer = std::min(zonas, kMaxRun);
    auto primeira = PrimeiraQueCabe(p, quer);
    if (!primeira) return primeira.falha();
    if (*primeira) return PfsSegment::De((*primeira)->zone, (*primeira)->sub, static_cast<uint16_t>(quer));
    auto livres = ListarLivresParticao(p);
    if (!livres) return livres.falha();
    if (livres->empty()) return SemEspaco(p, zonas - 1);
    return *std::max_element(livres->begin(), livres->end(),
                             [](const PfsSegment& a, const PfsSegment& b) { return a.count < b.count; });
}

Resultado<PfsSegment> ProcurarZonaAvulsa(TParticao& p) {
    TS_PROPAGAR(p.Alteravel());
    auto run = PrimeiraQueCabe(p, 1);
    if (!run) return run.falha();
    // Passing 0 data zones makes the message ask for the single zone wanted here.
    if (!*run) return SemEspaco(p, 0);
    return PfsSegment::De((*run)->zone, (*run)->sub, 1);
}

Resultado<PfsSegment> AlocarZonaAvulsa(TParticao& p) {
    auto zona = ProcurarZonaAvulsa(p);
    if (!zona) return zona.falha();
    // Marked before it is returned, so a later search does not hand out the same zone.
    TS_PROPAGAR(MarcarZonasParticao(p, std::span(&*zona, 1), true));
    return zona;
}

InodeMontado MontarInode(const Alocacao& a, uint64_t tamanho) {
    InodeMontado m{};
    PfsInode& i = m.inode;
    i.magic = kPfsInodeMagic;
    i.location = a.inode;
    i.segments[0] = a.inode;
    i.size = tamanho;
    // All three counts include the inode itself: 10 data zones in 2 runs with no extra descriptor
    // give zoneCount 11, segmentCount 3 and descriptorCount 1.
    i.zoneCount = static_cast<uint32_t>(a.zonasDados + 1 + a.descritores.size());
    i.segmentCount = static_cast<uint32_t>(1 + a.dados.size() + a.descritores.size());
    i.descriptorCount = static_cast<uint32_t>(1 + a.descritores.size());
    i.inodeSub = a.inode.sub;
    // With no extra descriptor the inode is itself the last of the chain, and nextDescriptor stays
    // zeroed.
    i.lastDescriptor = a.descritores.empty() ? a.inode : a.descritores.back();
    if (!a.descritores.empty()) i.nextDescriptor = a.descritores.front();

    // One index runs through the inode's table and then each descriptor's, so every table goes on
    // where the one before stopped. The allocation must bring enough descriptors for its runs, as
    // Distribuir provides.
    size_t run = 0;
    for (size_t e = 1; e < kSegmentosInode && run < a.dados.size(); ++e) i.segments[e] = a.dados[run++];
    for (size_t k = 0; k < a.descritores.size(); ++k) {
        PfsDescritor d{};
        d.magic = kPfsDescritorMagic;
        d.location = a.inode;  // consoles name the file's inode here
        d.prevDescriptor = k == 0 ? a.inode : a.descritores[k - 1];
        if (k + 1 < a.descritores.size()) d.nextDescriptor = a.descritores[k + 1];
        d.segments[0] = a.descritores[k];
        for (size_t e = 1; e < kSegmentosDescritor && run < a.dados.size(); ++e)
            d.segments[e] = a.dados[run++];
        // The checksum comes last, once the links and entries it covers are set. The inode gets
        // none here, because the caller still has fields to fill in.
        PfsChecksum(d);
        m.descritores.push_back(d);
    }
    return m;
}

}  // namespace tessivar
