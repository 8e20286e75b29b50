// Reading the APA partition map: the walk of the header chain from sector 0.
#include <set>

#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"

namespace tessivar {

namespace {

bool EhParticaoDoUsuario(const std::string& nome) { return nome == "__boot" || (!nome.empty() && nome[0] == '+'); }

// Pieces that leave the disk make a partition unusable; it is still listed.
void VerificarPedacos(TParticao& p, uint64_t tamanhoDisco) {
    for (int k = 0; k <= p.QtdSub; ++k) {
        const auto sub = static_cast<uint8_t>(k);
        const uint64_t inicio = p.InicioPedaco(sub), bytes = p.BytesPedaco(sub);
        if (bytes == 0 || inicio > tamanhoDisco || bytes > tamanhoDisco - inicio) {
            p.DefinirEstado(EstadoParticao::Indisponivel,
                            fmt::format("o pedaço {} de {} (setor {}, {} setores) sai do disco", k, p.Nome,
                                        inicio / 512, bytes / 512));
            return;
        }
    }
}

}  // namespace

bool THDD::LerMapa() {
    cabecalhos_.clear();
    ApaHeader h{};
    const bool lido = LerEm(0, BytesDe(h)).operator bool();
    if (!EhImagem && (!lido || h.magic != kApaMagic || h.Nome() != "__mbr")) {
        relator_.Erro("O HDD selecionado não parece ser um HDD de PS2!");
        Fechar();
        return false;
    }
    if (!lido) return true;  // an image shorter than one header: nothing to list

    std::set<uint32_t> visitados;
    uint32_t setor = 0;
    for (;;) {
        visitados.insert(setor);
        const std::string nome = h.Nome();
        const bool manter = EhParticaoDoUsuario(nome) || (TodasPfs && !nome.empty() && h.type == kApaTipoPfs &&
                                                          h.flags == 0);
        cabecalhos_.push_back({setor, h, manter});
        if (manter) {
            auto p = std::make_unique<TParticao>(*this, uint64_t{setor} * 512, nome, uint64_t{h.length} * 512);
            // The table holds 64 sub-partitions; a larger count is cut to what it holds.
            p->QtdSub = static_cast<uint8_t>(std::min<uint32_t>(h.subCount & 0xFF, kMaxSubParticoes));
            p->Tipo = h.type;
            for (int k = 1; k <= kMaxSubParticoes; ++k)
                p->SubParticoes[k] = {h.subs[k - 1].start, h.subs[k - 1].length};
            VerificarPedacos(*p, TamanhoDisco());
            AdicionarParticao(std::move(p));
        }
        const uint32_t proximo = h.next;
        if (proximo == 0) break;
        // The walk ends at a header already visited, at a header beyond the disk and at a failed
        // read; what was found up to there is kept.
        if (visitados.count(proximo)) {
            relator_.Aviso(fmt::format("O mapa de partições volta ao setor {}; a leitura parou no setor {}.",
                                       proximo, setor));
            break;
        }
        if (auto s = LerEm(uint64_t{proximo} * 512, BytesDe(h)); !s) {
            relator_.Aviso(fmt::format("O cabeçalho seguinte ao do setor {} não pode ser lido ({}); a leitura "
                                       "do mapa parou ali.",
                                       setor, s.falha().texto));
            break;
        }
        setor = proximo;
    }
    return true;
}

}  // namespace tessivar
