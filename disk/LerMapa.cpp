// Reading the APA partition map: the walk of the header chain from sector 0.
#include <set>

#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"

namespace tessivar {

namespace {

bool EhParticaoDoUsuario(const std::string& nome) {
    return nome == "__boot" || (!nome.empty() && nome[0] == '+');
}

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

Cadeia THDD::LerCadeia() {
    Cadeia c;
    ApaHeader h{};
    if (auto s = LerEm(0, BytesDe(h)); !s) {
        c.interrupcao = fmt::format("O primeiro cabeçalho não pode ser lido ({}).", s.falha().texto);
        return c;
    }
    std::set<uint32_t> visitados;
    uint32_t setor = 0;
    for (;;) {
        visitados.insert(setor);
        c.cabecalhos.push_back({setor, h, false});
        const uint32_t proximo = h.next;
        if (proximo == 0) break;
        if (visitados.count(proximo)) {
            c.interrupcao = fmt::format("O mapa de partições volta ao setor {}; a leitura parou no setor {}.",
                                        proximo, setor);
            break;
        }
        if (auto s = LerEm(uint64_t{proximo} * 512, BytesDe(h)); !s) {
            c.interrupcao = fmt::format(
                "O cabeçalho seguinte ao do setor {} não pode ser lido ({}); a leitura do "
                "mapa parou ali.",
                setor, s.falha().texto);
            break;
        }
        setor = proximo;
    }
    return c;
}

bool THDD::LerMapa() {
    Cadeia cadeia = LerCadeia();
    if (!EhImagem) {
        const bool valido = !cadeia.cabecalhos.empty() && cadeia.cabecalhos[0].cabecalho.magic == kApaMagic &&
                            cadeia.cabecalhos[0].cabecalho.Nome() == "__mbr";
        if (!valido) {
            relator_.Erro("O HDD selecionado não parece ser um HDD de PS2!");
            Fechar();
            return false;
        }
    }
    // What was found up to a broken link is kept.
    if (!cadeia.interrupcao.empty() && !cadeia.cabecalhos.empty()) relator_.Aviso(cadeia.interrupcao);
    for (CabecalhoLido& c : cadeia.cabecalhos) {
        const ApaHeader& h = c.cabecalho;
        const std::string nome = h.Nome();
        c.mantido =
            EhParticaoDoUsuario(nome) || (TodasPfs && !nome.empty() && h.type == kApaTipoPfs && h.flags == 0);
        if (!c.mantido) continue;
        auto p = std::make_unique<TParticao>(*this, uint64_t{c.setor} * 512, nome, uint64_t{h.length} * 512);
        // The table holds 64 sub-partitions; a larger count is cut to what it holds.
        p->QtdSub = static_cast<uint8_t>(std::min<uint32_t>(h.subCount & 0xFF, kMaxSubParticoes));
        p->Tipo = h.type;
        for (int k = 1; k <= kMaxSubParticoes; ++k)
            p->SubParticoes[k] = {h.subs[k - 1].start, h.subs[k - 1].length};
        VerificarPedacos(*p, TamanhoDisco());
        AdicionarParticao(std::move(p));
    }
    cabecalhos_ = std::move(cadeia.cabecalhos);
    return true;
}

}  // namespace tessivar
