// Choosing zones for a new file or folder, and the inode that names them.
#include "pfs/Alocacao.h"

#include <algorithm>
#include <optional>

#include "disk/THDD.h"
#include "disk/TParticao.h"
#include "pfs/Inodes.h"

namespace tessivar {

std::vector<PfsSegment> Alocacao::TodasAsZonas() const {
    std::vector<PfsSegment> z{inode};
    z.insert(z.end(), dados.begin(), dados.end());
    z.insert(z.end(), descritores.begin(), descritores.end());
    return z;
}

namespace {

// Takes zones from the usable free runs one after the other.
class Corrente {
  public:
    // Callers must check Vazia() before each Tomar, which indexes the current run without a bounds
    // test.
    explicit Corrente(std::vector<PfsSegment> runs) : runs_(std::move(runs)) {}
    bool Vazia() const { return indice_ >= runs_.size(); }
    // Up to `maximo` zones from where the last take stopped, not crossing into the next run.
    PfsSegment Tomar(uint64_t maximo) {
        const PfsSegment& run = runs_[indice_];
        const auto n = static_cast<uint16_t>(std::min<uint64_t>(maximo, run.count - usado_));
        const auto r = PfsSegment::De(run.zone + usado_, run.sub, n);
        usado_ += n;
        // Moving on as soon as a run is used up keeps Vazia() true to the next take: a run with
        // nothing left is never the current one.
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

// Gathers data zones run by run until none are missing, or gives nothing when the runs end first.
// With free runs of 5 and 8 and 10 data zones, the inode takes 1 zone, the data the other 4, then
// 6 of the second run.
std::optional<Alocacao> Juntar(std::vector<PfsSegment> livres, uint64_t zonasDados) {
    // With at least three zones in each run, one that gives up its first zone to the inode or a
    // descriptor still has two or more for data.
    std::erase_if(livres, [](const PfsSegment& s) { return s.count <= 2; });
    Corrente c(std::move(livres));
    if (c.Vazia()) return std::nullopt;
    Alocacao a;
    a.inode = c.Tomar(1);
    a.zonasDados = zonasDados;
    uint64_t restante = zonasDados;
    // Slot 0 of an inode or descriptor names its own zone, so one slot fewer is left for data
    // runs. MontarInode fills the slots by the same count, and the two must change together.
    size_t vagas = kSegmentosInode - 1;
    while (restante > 0) {
        if (c.Vazia()) return std::nullopt;
        // The slots are full and data is still missing, so the last take ended its run and the
        // descriptor lands on the first zone of the next one.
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

}  // namespace

std::variant<Alocacao, SemEspaco> EscolherZonas(TParticao& p, uint64_t tamanho) {
    auto livres = ListarLivresParticao(p);
    // A failed bitmap read travels in `falha`; its text is what lets AlocarZonas tell it from a
    // plain lack of space.
    if (!livres) return SemEspaco{FaltaDeEspaco::Insuficiente, livres.falha()};
    if (livres->empty()) return SemEspaco{FaltaDeEspaco::NenhumaZonaLivre, {}};
    const uint64_t zonasDados = ZonasPara(tamanho);
    for (const PfsSegment& run : *livres) {
        // The extra zone is the inode's. Passing this test also means the data count is below a
        // run's 16-bit count, so the cast below loses nothing.
        if (run.count < zonasDados + 1) continue;
        Alocacao a{PfsSegment::De(run.zone, run.sub, 1), {}, {}, zonasDados};
        if (zonasDados > 0)
            a.dados.push_back(PfsSegment::De(run.zone + 1, run.sub, static_cast<uint16_t>(zonasDados)));
        return a;
    }
    if (auto a = Juntar(std::move(*livres), zonasDados)) return *a;
    return SemEspaco{FaltaDeEspaco::Insuficiente, {}};
}

// Lays out in memory what EscolherZonas chose. The descriptors leave here with their checksums
// set, the inode without one, since the caller still has fields to fill in.
InodeMontado MontarInode(const Alocacao& a, uint64_t tamanho) {
    InodeMontado m{};
    PfsInode& i = m.inode;
    i.magic = kPfsInodeMagic;
    i.location = a.inode;
    i.segments[0] = a.inode;
    i.size = tamanho;
    // Both counts include the inode's own zone and the descriptors. Ten data zones in two runs
    // without extra descriptors give 11 zones, 3 segments and 1 descriptor, the inode counting as
    // the first.
    i.zoneCount = static_cast<uint32_t>(a.zonasDados + 1 + a.descritores.size());
    i.segmentCount = static_cast<uint32_t>(1 + a.dados.size() + a.descritores.size());
    i.descriptorCount = static_cast<uint32_t>(1 + a.descritores.size());
    i.inodeSub = a.inode.sub;
    i.lastDescriptor = a.descritores.empty() ? a.inode : a.descritores.back();
    if (!a.descritores.empty()) i.nextDescriptor = a.descritores.front();

    // `run` carries on from the inode into each descriptor in turn, which keeps the data runs in
    // file order across the chain.
    size_t run = 0;
    for (size_t e = 1; e < kSegmentosInode && run < a.dados.size(); ++e) i.segments[e] = a.dados[run++];
    for (size_t k = 0; k < a.descritores.size(); ++k) {
        PfsDescritor d{};
        d.magic = kPfsDescritorMagic;
        d.location = a.inode;  // consoles name the file's inode here
        d.prevDescriptor = k == 0 ? a.inode : a.descritores[k - 1];
        // The last descriptor keeps the zeroed link from its initialisation.
        if (k + 1 < a.descritores.size()) d.nextDescriptor = a.descritores[k + 1];
        d.segments[0] = a.descritores[k];
        for (size_t e = 1; e < kSegmentosDescritor && run < a.dados.size(); ++e)
            d.segments[e] = a.dados[run++];
        // Must come after every other field of the descriptor is set, as the checksum covers them.
        PfsChecksum(d);
        m.descritores.push_back(d);
    }
    return m;
}

// Needs `inode.size` set beforehand. The inode is changed only on success, and then only in its
// location, segments and counts; the zones are not marked used here.
bool TParticao::AlocarZonas(PfsInode& inode) {
    auto escolha = EscolherZonas(*this, inode.size);
    if (auto* sem = std::get_if<SemEspaco>(&escolha)) {
        if (sem->motivo == FaltaDeEspaco::NenhumaZonaLivre)
            HDD.Relato().Erro("Não foi possível alocar espaço para o arquivo!");
        else if (!sem->falha.texto.empty())
            Relatar(sem->falha);
        return false;
    }
    const Alocacao& a = std::get<Alocacao>(escolha);
    if (!a.descritores.empty()) {
        // Only the file writer builds extra descriptors: an inode alone cannot name so many runs.
        Relatar(Falha{"o espaço livre está fragmentado demais para um único inode"});
        return false;
    }
    const InodeMontado m = MontarInode(a, inode.size);
    for (int e = 0; e < kSegmentosInode; ++e) inode.segments[e] = m.inode.segments[e];
    inode.location = m.inode.location;
    inode.lastDescriptor = m.inode.lastDescriptor;
    inode.zoneCount = m.inode.zoneCount;
    inode.segmentCount = m.inode.segmentCount;
    inode.descriptorCount = m.inode.descriptorCount;
    inode.inodeSub = m.inode.inodeSub;
    return true;
}

}  // namespace tessivar
