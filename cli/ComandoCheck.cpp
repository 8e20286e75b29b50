#include "cli/ComandoCheck.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "checker/Reparo.h"
#include "checker/Verificador.h"
#include "disk/ArquivoDesfazer.h"
#include "texto/TextosVerificacao.h"

namespace tessivar::cli {

namespace {

void Imprimir(const std::string& linha) {
    std::fputs((linha + "\n").c_str(), stdout);
}

void ImprimirRelatorio(const RelatorioVerificacao& r) {
    for (const Problema& p : r.problemas) Imprimir(LinhaDoProblema(p));
    Imprimir(ResumoDaVerificacao(r));
}

// The partition named, "+" left out or not; null (with the message) when there is none.
const TParticao* Particao(Sessao& s, const std::string& disco, const std::string& nome) {
    const TParticao* p = s.Hdd().ProcurarParticao(nome);
    if (!p && nome[0] != '+') p = s.Hdd().ProcurarParticao("+" + nome);
    if (!p) s.Relato().Falhou(std::move(Falha(Codigo::ParticaoInexistente).Particao(nome).Arquivo(disco)));
    return p;
}

bool Existe(const std::string& disco) {
    std::error_code erro;
    if (std::filesystem::exists(disco, erro)) return true;
    RelatorCli().Falhou(FalhaDoSistema(Codigo::ArquivoNaoAbre, disco, ENOENT));
    return false;
}

int Reparar(Sessao& s, const std::string& disco, const OpcoesVerificacao& verificacao,
            const std::string& desfazer) {
    OpcoesReparo opcoes;
    opcoes.somente = verificacao.somente;
    opcoes.desfazer = desfazer;
    auto r = RepararDisco(s.Hdd(), opcoes);
    if (!r) {
        s.Relato().Falhou(r.falha());
        return kFalha;
    }
    for (const LinhaReparo& l : r->linhas) Imprimir(LinhaDoReparo(l));
    if (!r->desfazer.empty())
        Imprimir(fmt::format("Para desfazer o reparo: tessivar-cli undo {} {}", disco, r->desfazer));
    Imprimir("Depois do reparo: " + ResumoDaVerificacao(r->depois));
    return r->depois.Limpo() ? kSucesso : kFalha;
}

}  // namespace

int CmdCheck(const std::string& disco, const std::string& particao, bool reparar,
             const std::string& desfazer) {
    if (!Existe(disco)) return kFalha;
    Sessao s(disco, reparar ? Acesso::LeituraEscrita : Acesso::SomenteLeitura);
    if (!s.Aberta()) return kFalha;
    OpcoesVerificacao opcoes;
    if (!particao.empty() && !(opcoes.somente = Particao(s, disco, particao))) return kFalha;
    const RelatorioVerificacao r = VerificarDisco(s.Hdd(), opcoes);
    ImprimirRelatorio(r);
    // Warnings are states a repair may mend too (sector 0's `prev`, a grow cut short).
    if (!reparar || (r.Limpo() && r.Contar(Gravidade::Aviso) == 0)) return r.Limpo() ? kSucesso : kFalha;
    return Reparar(s, disco, opcoes, desfazer);
}

int CmdUndo(const std::string& disco, const std::string& arquivo) {
    if (!Existe(disco)) return kFalha;
    RelatorCli relator;
    THDD hdd(relator);
    if (!hdd.Abrir(disco, Acesso::LeituraEscrita, LeituraMapa::Ignorar)) return kFalha;
    auto d = AplicarDesfazer(hdd, arquivo);
    if (!d) {
        relator.Falhou(d.falha());
        return kFalha;
    }
    Imprimir(fmt::format("{} bytes de {} devolvidos como estavam antes da alteração", d->bytes, disco));
    return kSucesso;
}

}  // namespace tessivar::cli
