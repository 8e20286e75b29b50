#include "pfs/zonas/Conteudo.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

namespace {
constexpr uint64_t kZonasPorLeitura = 128;  // 1 MiB
}  // namespace

std::vector<PfsSegment> JuntarVizinhos(std::span<const PfsSegment> runs) {
    std::vector<PfsSegment> r;
    for (const PfsSegment& s : runs) {
        if (!r.empty() && r.back().sub == s.sub && uint64_t{r.back().zone} + r.back().count == s.zone &&
            uint32_t{r.back().count} + s.count <= 0xFFFF) {
            r.back().count = static_cast<uint16_t>(r.back().count + s.count);
            continue;
        }
        r.push_back(s);
    }
    return r;
}

namespace {

// Streams the content, 1 MiB at a time: through the kernel's copy into `fdDestino` while it
// can, else read and given to `destino`.
Status Transferir(TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos,
                  std::optional<int> fdDestino, const DestinoDados& destino, const Progresso& progresso) {
    uint64_t restante = inode.size;
    std::vector<std::byte> buffer;
    bool pelaCopia = fdDestino.has_value();
    for (const PfsSegment& run : JuntarVizinhos(segmentos.dados)) {
        // Content that takes more than one read is announced, so that the disk reads ahead.
        const uint64_t conteudo = std::min(uint64_t{run.count} * kBytesZona, restante);
        if (conteudo > kZonasPorLeitura * kBytesZona)
            p.Disco().Antecipar(p.EnderecoZona(run.zone, run.sub), ArredondarPara(conteudo, kBytesSetor));
        for (uint64_t feito = 0; feito < run.count;) {
            const uint64_t zonas = std::min<uint64_t>(kZonasPorLeitura, run.count - feito);
            const uint64_t bytes = std::min(zonas * kBytesZona, restante);
            TS_PROPAGAR(p.Disco().VerificarInterrupcao());
            const uint64_t deslocamento = (uint64_t{run.zone} + feito) * kBytesZona;
            uint64_t copiado = 0;
            if (bytes > 0 && pelaCopia) {
                auto c = p.CopiarPedacoParaArquivo(run.sub, deslocamento, bytes, *fdDestino);
                if (!c) return c.falha();
                copiado = *c;
                // A copy that stops short is not tried again: what failed is named by the reads
                // and writes that follow.
                pelaCopia = copiado == bytes;
            }
            if (copiado < bytes) {
                // From the sector that holds the first byte not copied.
                const uint64_t desde = deslocamento + copiado / kBytesSetor * kBytesSetor;
                const uint64_t pulo = copiado % kBytesSetor;
                buffer.resize(ArredondarPara(pulo + bytes - copiado, kBytesSetor));
                TS_PROPAGAR(p.LerPedaco(run.sub, desde, buffer));
                TS_PROPAGAR(destino(std::span(buffer).subspan(pulo, bytes - copiado)));
            }
            restante -= bytes;
            if (progresso)
                for (uint64_t z = 0; z < zonas; ++z) progresso();
            feito += zonas;
        }
    }
    return Ok();
}

}  // namespace

Status LerDados(TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos,
                const DestinoDados& destino, const Progresso& progresso) {
    return Transferir(p, inode, segmentos, std::nullopt, destino, progresso);
}

Status CopiarDados(TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos, int fdDestino,
                   const DestinoDados& destino, const Progresso& progresso) {
    return Transferir(p, inode, segmentos, fdDestino, destino, progresso);
}

}  // namespace tessivar
