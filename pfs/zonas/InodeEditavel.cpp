/*
 * Changes the zones of an existing file or folder in memory, then writes its inode and extra
 * descriptors back. The same data runs are held twice, as entries in the inode and descriptor
 * tables and as a flat list in segmentos_, and each change has to update both. Growing takes zones
 * in the bitmaps at once, by marking or reserving them as tomada_ says, while shrinking only
 * returns the zones given up for the caller to free. Descriptors touched on the way are noted in
 * mudados_, which Gravar uses to write just those before the inode.
 */
#include "pfs/zonas/InodeEditavel.h"

#include "pfs/particao/TParticao.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/Conteudo.h"
#include "pfs/zonas/TFPS_Bitmap.h"

namespace tessivar {

namespace {
constexpr uint64_t kDadosNoInode = kSegmentosInode - 1;           // entry 0 is the inode's own
constexpr uint64_t kDadosPorDescritor = kSegmentosDescritor - 1;  // entry 0 is the descriptor's own
}  // namespace

// Rounds up: one run more than the inode holds needs 1 descriptor, and kDadosPorDescritor runs
// more still need 1, but the next run needs 2.
uint64_t DescritoresPara(uint64_t runs) {
    return runs <= kDadosNoInode ? 0 : (runs - kDadosNoInode + kDadosPorDescritor - 1) / kDadosPorDescritor;
}

// Turns the number of a data run into its place among all entries, counted through the inode and
// then each descriptor, skipping every entry 0. Run 0 is entry 1; run kDadosNoInode, the first
// outside the inode, is kSegmentosInode + 1, which is entry 1 of the first descriptor.
size_t IndiceDaCorrida(size_t j) {
    if (j < kDadosNoInode) return j + 1;
    const size_t resto = j - kDadosNoInode;
    return kSegmentosInode + kSegmentosDescritor * (resto / kDadosPorDescritor) + 1 +
           resto % kDadosPorDescritor;
}

InodeEditavel::InodeEditavel(const PfsInode& inode, SegmentosInode segmentos)
    : inode_(inode), segmentos_(std::move(segmentos)) {}

Resultado<InodeEditavel> InodeEditavel::Ler(TParticao& p, uint32_t zona, uint8_t sub) {
    auto inode = CarregarInode(p, zona, sub);
    if (!inode) return inode.falha();
    auto segmentos = LerSegmentosParaMudar(p, *inode);
    if (!segmentos) return segmentos.falha();
    return InodeEditavel(*inode, std::move(*segmentos));
}

// Walks the runs, taking off the zones of each one passed. With 8 KiB zones and runs of 2 zones at
// 100 and 3 at 500, byte 20,000 is in zone 2 of the data, at 3,616: the first run is passed, and
// the result is 500 * 8,192 + 3,616 = 4,099,616. The limit is the zones owned, not the file's
// size, and sub is set only on success.
Resultado<uint64_t> InodeEditavel::Posicao(uint64_t deslocamento, uint8_t& sub) const {
    uint64_t zona = deslocamento / kBytesZona;
    for (const PfsSegment& run : segmentos_.dados) {
        if (zona < run.count) {
            sub = run.sub;
            return (uint64_t{run.zone} + zona) * kBytesZona + deslocamento % kBytesZona;
        }
        zona -= run.count;
    }
    return Falha(Codigo::ByteAlemDasZonas).Posicao(deslocamento);
}

// Whoever asks for an entry may write to it, so its descriptor is noted as changed here, even if
// the caller only reads. The pointer leads into registros and must not be kept across
// NovoDescritor, which can move that vector. Null means the index lies past the descriptors held.
PfsSegment* InodeEditavel::Entrada(size_t i) {
    if (i < kSegmentosInode) return &inode_.segments[i];
    const size_t k = (i - kSegmentosInode) / kSegmentosDescritor;
    if (k >= segmentos_.registros.size()) return nullptr;
    mudados_.insert(k);
    return &segmentos_.registros[k].segments[(i - kSegmentosInode) % kSegmentosDescritor];
}

// Replaces the first entry that matches in zone, piece and count. The zone totals are not
// recounted, so the new run must have as many zones as the old one.
Status InodeEditavel::TrocarCorrida(const PfsSegment& antiga, const PfsSegment& nova) {
    const auto mesma = [](const PfsSegment& a, const PfsSegment& b) {
        return a.zone == b.zone && a.sub == b.sub && a.count == b.count;
    };
    for (size_t i = 1; i < inode_.segmentCount; ++i) {
        // Entry 0 of each extra descriptor is its own zone.
        if (i >= kSegmentosInode && (i - kSegmentosInode) % kSegmentosDescritor == 0) continue;
        PfsSegment* e = Entrada(i);
        if (!e || !mesma(*e, antiga)) continue;
        *e = nova;
        // The flat list has to follow the table, or Posicao would still lead to the old zones.
        for (PfsSegment& d : segmentos_.dados)
            if (mesma(d, antiga)) {
                d = nova;
                break;
            }
        return Ok();
    }
    return Falha(Codigo::CorridaAusente)
        .Zona(inode_.location.zone)
        .Sub(inode_.location.sub)
        .OutraZona(antiga.zone)
        .Quantidade(antiga.count);
}

Status InodeEditavel::Tomar(TParticao& p, std::span<const PfsSegment> runs) {
    // Zones marked at once need no further record. Reserved ones are kept in reservadas_, where
    // joining neighbours keeps the list short when a file grows zone by zone.
    if (tomada_ == TomadaZonas::Marcar) return MarcarZonasParticao(p, runs, true);
    TS_PROPAGAR(ReservarZonasParticao(p, runs, true));
    reservadas_.insert(reservadas_.end(), runs.begin(), runs.end());
    reservadas_ = JuntarVizinhos(reservadas_);
    return Ok();
}

// A new extra descriptor at the end of the chain, in a zone of its own.
Status InodeEditavel::NovoDescritor(TParticao& p) {
    auto zona = ProcurarZonaAvulsa(p);
    if (!zona) return zona.falha();
    // Taken before it is linked, so that no later search in the same edit finds this zone again.
    TS_PROPAGAR(Tomar(p, std::span(&*zona, 1)));
    PfsDescritor d{};
    d.magic = kPfsDescritorMagic;
    d.location = inode_.location;  // consoles name the file's inode here
    d.segments[0] = *zona;
    // The first extra descriptor hangs from the inode. A later one hangs from the descriptor that
    // was last, whose own record changes with the new link and must be written again too.
    if (segmentos_.registros.empty()) {
        d.prevDescriptor = inode_.location;
        inode_.nextDescriptor = *zona;
    } else {
        d.prevDescriptor = segmentos_.descritores.back();
        segmentos_.registros.back().nextDescriptor = *zona;
        mudados_.insert(segmentos_.registros.size() - 1);
    }
    inode_.lastDescriptor = *zona;
    segmentos_.registros.push_back(d);
    segmentos_.descritores.push_back(*zona);
    mudados_.insert(segmentos_.registros.size() - 1);
    return Ok();
}

// Counts from the current lists rather than adjusting the old values. With 5 runs of 40 zones in
// all and 1 extra descriptor, segmentCount is 7, descriptorCount 2 and zoneCount 42.
void InodeEditavel::Contar(uint64_t descritores) {
    const uint64_t runs = segmentos_.dados.size();
    inode_.segmentCount = static_cast<uint32_t>(1 + runs + descritores);
    inode_.descriptorCount = static_cast<uint32_t>(1 + descritores);
    inode_.zoneCount = static_cast<uint32_t>(1 + segmentos_.zonasDados + descritores);
}

Status InodeEditavel::Acrescentar(TParticao& p, std::span<const PfsSegment> runs) {
    // The runs are taken first, so that the search for a descriptor's zone in NovoDescritor cannot
    // pick one of them. After an error the edit is half made and the object must not be written.
    TS_PROPAGAR(Tomar(p, runs));
    for (const PfsSegment& run : runs) {
        if (run.count == 0) continue;
        PfsSegment* ultima = segmentos_.dados.empty() ? nullptr : &segmentos_.dados.back();
        // A run that starts where the last one ends only lengthens it: 4 zones at 100 and 3 at 104
        // become 7 at 100. If the sum passes 65,535, as 65,530 + 10 does, the run gets an entry of
        // its own.
        if (ultima && ultima->sub == run.sub && uint64_t{ultima->zone} + ultima->count == run.zone &&
            uint32_t{ultima->count} + run.count <= 0xFFFF) {
            PfsSegment* e = Entrada(IndiceDaCorrida(segmentos_.dados.size() - 1));
            if (!e) return Falha(Codigo::DescritorSemUltimaCorrida);
            ultima->count = static_cast<uint16_t>(ultima->count + run.count);
            *e = *ultima;
        } else {
            if (DescritoresPara(segmentos_.dados.size() + 1) > segmentos_.registros.size())
                TS_PROPAGAR(NovoDescritor(p));
            // Asked for only after NovoDescritor, which may have just added the table this entry
            // is in.
            PfsSegment* e = Entrada(IndiceDaCorrida(segmentos_.dados.size()));
            if (!e) return Falha(Codigo::DescritorSemSeguinte);
            *e = run;
            segmentos_.dados.push_back(run);
        }
        segmentos_.zonasDados += run.count;
    }
    // Once for all runs, after the descriptors they needed have joined the chain.
    Contar(segmentos_.registros.size());
    return Ok();
}

Status InodeEditavel::AcrescentarZona(TParticao& p) {
    // The zone right after the last run is tried first, since it lengthens that run and uses no
    // new entry. Any other free zone will do if that one is taken.
    if (!segmentos_.dados.empty()) {
        const PfsSegment& ultima = segmentos_.dados.back();
        if (p.Bitmap(ultima.sub)) {
            auto livre = p.Bitmap(ultima.sub)->Livre(ultima.zone + ultima.count, 1);
            if (!livre) return livre.falha();
            if (*livre) {
                const auto zona = PfsSegment::De(ultima.zone + ultima.count, ultima.sub, 1);
                return Acrescentar(p, std::span(&zona, 1));
            }
        }
    }
    auto zona = ProcurarZonaAvulsa(p);
    if (!zona) return zona.falha();
    return Acrescentar(p, std::span(&*zona, 1));
}

Status InodeEditavel::Crescer(TParticao& p, uint64_t zonas) {
    // When the zones right after the last run are free, or one free run holds them all, they
    // are taken without counting the partition's free zones (a file written from start to end
    // grows this way, a new file starts this way).
    if (zonas > 0 && zonas <= 0xFFFF) {
        std::optional<PfsSegment> run;
        if (!segmentos_.dados.empty() && p.Bitmap(segmentos_.dados.back().sub)) {
            const PfsSegment ultima = segmentos_.dados.back();
            const uint32_t depois = ultima.zone + ultima.count;
            auto livre = p.Bitmap(ultima.sub)->Livre(depois, static_cast<uint32_t>(zonas));
            if (!livre) return livre.falha();
            // Both must hold: the zones are free and the lengthened run still fits one entry.
            // Otherwise the general way below deals with it.
            if (*livre && uint64_t{ultima.count} + zonas <= 0xFFFF)
                run = PfsSegment::De(depois, ultima.sub, 0);
        }
        if (!run && segmentos_.dados.empty()) {
            auto primeira = PrimeiraQueCabe(p, zonas);
            if (!primeira) return primeira.falha();
            run = *primeira;
        }
        if (run) {
            // The run found so far carries only a start, its count being 0.
            run->count = static_cast<uint16_t>(zonas);
            return Acrescentar(p, std::span(&*run, 1));
        }
    }
    auto disponiveis = ZonasDisponiveis(p);
    if (!disponiveis) return disponiveis.falha();
    // The zones asked for, and a descriptor when the next run already needs a new one; more
    // descriptors that the runs may need are taken as they come (the batch undoes a shortfall).
    const uint64_t descritor =
        DescritoresPara(segmentos_.dados.size() + 1) > segmentos_.registros.size() ? 1 : 0;
    if (*disponiveis < zonas + descritor)
        return Falha(Codigo::SemZonas).Quantidade(zonas).Particao(p.Nome()).Maximo(*disponiveis);
    while (zonas > 0) {
        // The zones right after the last run keep the file in one run.
        uint64_t seguidas = 0;
        if (!segmentos_.dados.empty() && p.Bitmap(segmentos_.dados.back().sub)) {
            const PfsSegment ultima = segmentos_.dados.back();
            // Counts the free zones that follow, one at a time, up to what one entry holds. To
            // grow by 10 with 4 free after the last run, those 4 are taken, the next pass finds
            // none following, and ProximaCorrida looks for the other 6.
            while (seguidas < std::min<uint64_t>(zonas, 0xFFFF)) {
                auto livre = p.Bitmap(ultima.sub)
                                 ->Livre(static_cast<uint32_t>(ultima.zone + ultima.count + seguidas), 1);
                if (!livre) return livre.falha();
                if (!*livre) break;
                ++seguidas;
            }
            if (seguidas > 0) {
                const auto run =
                    PfsSegment::De(ultima.zone + ultima.count, ultima.sub, static_cast<uint16_t>(seguidas));
                TS_PROPAGAR(Acrescentar(p, std::span(&run, 1)));
                zonas -= seguidas;
                continue;
            }
        }
        auto run = ProximaCorrida(p, zonas);
        if (!run) return run.falha();
        TS_PROPAGAR(Acrescentar(p, std::span(&*run, 1)));
        // The minimum keeps the unsigned count from wrapping below zero, which would keep the loop
        // going.
        zonas -= std::min<uint64_t>(zonas, run->count);
    }
    return Ok();
}

// Keeps the first zonas zones and returns the rest with the descriptors no longer needed; the
// bitmaps are left alone. With runs of 5, 4 and 3 and 7 to keep, the first run stays, the second
// keeps 2 and gives up 2, and the third goes whole. Asking to keep more than there is cuts
// nothing.
std::vector<PfsSegment> InodeEditavel::Encurtar(uint64_t zonas) {
    std::vector<PfsSegment> livres;
    uint64_t mantidas = 0;
    size_t runs = 0;
    for (PfsSegment& run : segmentos_.dados) {
        if (mantidas >= zonas) {
            livres.push_back(run);
            continue;
        }
        ++runs;
        const uint64_t cabe = std::min<uint64_t>(run.count, zonas - mantidas);
        if (cabe < run.count) {
            livres.push_back(PfsSegment::De(static_cast<uint32_t>(run.zone + cabe), run.sub,
                                            static_cast<uint16_t>(run.count - cabe)));
            run.count = static_cast<uint16_t>(cabe);
        }
        mantidas += cabe;
    }
    // Goes over the old number of runs, before the list and the chain are cut, so that the entries
    // of runs given up are emptied as well.
    for (size_t j = 0; j < segmentos_.dados.size(); ++j)
        if (PfsSegment* e = Entrada(IndiceDaCorrida(j))) *e = j < runs ? segmentos_.dados[j] : PfsSegment{};
    segmentos_.dados.resize(runs);
    segmentos_.zonasDados = mantidas;
    // Descriptors past the last one still needed are given up, the chain ending before them.
    const uint64_t precisa = DescritoresPara(runs);
    while (segmentos_.registros.size() > precisa) {
        livres.push_back(segmentos_.descritores.back());
        segmentos_.registros.pop_back();
        segmentos_.descritores.pop_back();
        // After the pop, size() is the index of the descriptor just dropped. Left in mudados_, it
        // would make Gravar ask for a descriptor that is gone.
        mudados_.erase(segmentos_.registros.size());
    }
    // With no extra descriptor left the inode is again the last of its own chain, as MontarInode
    // sets it for a new file.
    if (segmentos_.registros.empty()) {
        inode_.nextDescriptor = {};
        inode_.lastDescriptor = inode_.location;
    } else {
        segmentos_.registros.back().nextDescriptor = {};
        inode_.lastDescriptor = segmentos_.descritores.back();
        mudados_.insert(segmentos_.registros.size() - 1);
    }
    Contar(precisa);
    return livres;
}

PfsSegment InodeEditavel::ProntoParaGravar(size_t k) {
    // A descriptor goes back to the zone the checked chain led to, whatever its entry 0 said.
    const PfsSegment lugar = segmentos_.descritores.at(k);
    PfsDescritor& d = segmentos_.registros[k];
    d.segments[0] = lugar;
    // Last, since the checksum covers the entry just set.
    PfsChecksum(d);
    return lugar;
}

// Writes every descriptor, changed or not, and then the inode, so that the inode reaches the disk
// only after the descriptors it leads to.
Status InodeEditavel::GravarSemDiario(TParticao& p) {
    for (size_t k = 0; k < segmentos_.registros.size(); ++k) {
        const PfsSegment lugar = ProntoParaGravar(k);
        TS_PROPAGAR(
            p.GravarDados(lugar.sub, uint64_t{lugar.zone} * kBytesZona, BytesDe(segmentos_.registros[k])));
    }
    mudados_.clear();
    // Only a failure matters here, which stops the write; the position itself is not used.
    TS_PROPAGAR(p.PosicaoZonas(inode_.location.zone, inode_.location.sub));
    return p.GravarDados(inode_.location.sub, uint64_t{inode_.location.zone} * kBytesZona,
                         ZonaDoInode(inode_));
}

// Writes the changed descriptors and then the inode, which is saved even when no descriptor
// changed. If a descriptor fails to be written, mudados_ stays as it was.
Status InodeEditavel::Gravar(TParticao& p) {
    for (size_t k : mudados_) {
        const PfsSegment lugar = ProntoParaGravar(k);
        TS_PROPAGAR(
            p.GravarMeta(lugar.sub, uint64_t{lugar.zone} * kBytesZona, BytesDe(segmentos_.registros[k])));
    }
    mudados_.clear();
    return SalvarInode(p, inode_);
}

}  // namespace tessivar
