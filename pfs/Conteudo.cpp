#include "pfs/Conteudo.h"

#include <algorithm>
#include <vector>

#include "disk/THDD.h"
#include "disk/TParticao.h"

namespace tessivar {

namespace {
constexpr uint64_t kZonasPorLeitura = 128;  // 1 MiB
// How far ahead of the read the device is told what comes next: announced 8 MiB at a time,
// again whenever less than 4 MiB of it are left ahead.
constexpr uint64_t kZonasAntecipadas = 1024;

// Announces the zones of the run that come after the read about to end at `ate` (up to `fim`,
// where the content ends in this run); gives how far the run is announced now.
uint64_t Antecipar(TParticao& p, const PfsSegment& run, uint64_t ate, uint64_t fim, uint64_t anunciado) {
    anunciado = std::max(anunciado, ate);
    if (anunciado >= fim || anunciado - ate >= kZonasAntecipadas / 2) return anunciado;
    const uint64_t novo = std::min(fim, ate + kZonasAntecipadas);
    p.HDD.Antecipar(p.EnderecoZona(run.zone, run.sub) + anunciado * kBytesZona,
                    (novo - anunciado) * kBytesZona);
    return novo;
}
}  // namespace

std::vector<PfsSegment> JuntarVizinhos(std::span<const PfsSegment> runs) {
    std::vector<PfsSegment> r;
    for (const PfsSegment& s : runs) {
        // The sums are widened so that they cannot wrap, and a join that would overflow the 16-bit
        // count starts a new run. Zone 100 with 8 zones and zone 108 with 4 become zone 100 with
        // 12.
        if (!r.empty() && r.back().sub == s.sub && uint64_t{r.back().zone} + r.back().count == s.zone &&
            uint32_t{r.back().count} + s.count <= 0xFFFF) {
            r.back().count = static_cast<uint16_t>(r.back().count + s.count);
            continue;
        }
        r.push_back(s);
    }
    return r;
}

Status LerDados(TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos,
                const DestinoDados& destino, const Progresso& progresso) {
    uint64_t restante = inode.size;
    std::vector<std::byte> buffer;
    for (const PfsSegment& run : JuntarVizinhos(segmentos.dados)) {
        uint64_t anunciado = 0;
        for (uint64_t feito = 0; feito < run.count;) {
            const uint64_t zonas = std::min<uint64_t>(kZonasPorLeitura, run.count - feito);
            const uint64_t bytes = std::min(zonas * kBytesZona, restante);
            const uint64_t fim = feito + std::min<uint64_t>(run.count - feito, ZonasPara(restante));
            anunciado = Antecipar(p, run, feito + zonas, fim, anunciado);
            if (bytes > 0) {
                buffer.resize(ArredondarPara(bytes, kBytesSetor));
                const uint64_t deslocamento = (uint64_t{run.zone} + feito) * kBytesZona;
                TS_PROPAGAR(p.LerPedaco(run.sub, deslocamento, buffer));
                TS_PROPAGAR(destino(std::span(buffer).first(bytes)));
                restante -= bytes;
            }
            if (progresso)
                for (uint64_t z = 0; z < zonas; ++z) progresso();
            feito += zonas;
        }
    }
    return Ok();
}

}  // namespace tessivar
