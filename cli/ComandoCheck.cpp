/*
 * Runs the disk checker, with a repair after it on request, and applies undo files. CmdCheck opens
 * the disk for writing only when a repair is asked for, narrows the work to one partition if one
 * is named, checks, and repairs only if the check left something to mend. As text, the report goes
 * out before the repair starts; as JSON, check and repair wait to share one document. The exit
 * status follows the last check made.
 */
#include "cli/ComandoCheck.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "checker/Reparo.h"
#include "checker/Verificador.h"
#include "cli/TextosCli.h"
#include "disk/ArquivoDesfazer.h"
#include "texto/FalhaJson.h"
#include "texto/Legivel.h"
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
    // The name as typed wins; only then is the "+" form tried. "games" looks for "games" and then
    // "+games", while "+games" is looked up once.
    if (!p && nome[0] != '+') p = s.Hdd().ProcurarParticao("+" + nome);
    if (!p) s.Relato().Falhou(std::move(Falha(Codigo::ParticaoInexistente).Particao(nome).Arquivo(disco)));
    return p;
}

bool Existe(const std::string& disco) {
    // With an error code, exists() does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code erro;
    if (std::filesystem::exists(disco, erro)) return true;
    RelatorCli().Falhou(FalhaDoSistema(Codigo::ArquivoNaoAbre, disco, ENOENT));
    return false;
}

// The repair after a check that found something it may mend; null when it failed (and said so).
std::optional<RelatorioReparo> Reparar(Sessao& s, const OpcoesVerificacao& verificacao,
                                       const std::string& desfazer) {
    OpcoesReparo opcoes;
    opcoes.somente = verificacao.somente;
    opcoes.desfazer = desfazer;
    auto r = RepararDisco(s.Hdd(), opcoes);
    if (!r) {
        s.Relato().Falhou(r.falha());
        return std::nullopt;
    }
    return std::move(*r);
}

void ImprimirReparo(const RelatorioReparo& r, const std::string& disco) {
    for (const LinhaReparo& l : r.linhas) Imprimir(LinhaDoReparo(l));
    if (!r.desfazer.empty()) Imprimir(Frase(TextoCli::ComoDesfazer, Legivel(disco), Legivel(r.desfazer)));
    Imprimir(Frase(TextoCli::DepoisDoReparo, ResumoDaVerificacao(r.depois)));
}

}  // namespace

int CmdCheck(const std::string& disco, const std::string& particao, bool reparar, const std::string& desfazer,
             bool json) {
    if (!Existe(disco)) return kFalha;
    Sessao s(disco, reparar ? Acesso::LeituraEscrita : Acesso::SomenteLeitura);
    if (!s.Aberta()) return kFalha;
    OpcoesVerificacao opcoes;
    // The assignment is meant: a null result ends the command, Particao having already reported
    // it. An empty name skips the lookup.
    if (!particao.empty() && !(opcoes.somente = Particao(s, disco, particao))) return kFalha;
    const RelatorioVerificacao r = VerificarDisco(s.Hdd(), opcoes);
    if (!json) ImprimirRelatorio(r);
    // Warnings are states a repair may mend too (sector 0's `prev`, a grow cut short).
    const bool repara = reparar && !(r.Limpo() && r.Contar(Gravidade::Aviso) == 0);
    // Empty both when no repair was tried and when one failed; `repara` tells the two apart below.
    const std::optional<RelatorioReparo> reparo = repara ? Reparar(s, opcoes, desfazer) : std::nullopt;
    if (json) {
        EscritorJson j;
        j.AbrirObjeto().Chave("disk").Bytes(s.Hdd().Caminho());
        VerificacaoEmJson(j, r, IdiomaAtual());
        // After a failed repair the document still carries the check, without the "repair" key.
        if (reparo) {
            j.Chave("repair").AbrirObjeto();
            ReparoEmJson(j, *reparo, IdiomaAtual());
            j.FecharObjeto();
        }
        Imprimir(j.FecharObjeto().Texto());
    } else if (reparo) {
        ImprimirReparo(*reparo, disco);
    }
    if (repara && !reparo) return kFalha;
    // After a repair, the check made at its end decides, not the first one.
    return (reparo ? reparo->depois : r).Limpo() ? kSucesso : kFalha;
}

int CmdUndo(const std::string& disco, const std::string& arquivo) {
    if (!Existe(disco)) return kFalha;
    RelatorCli relator;
    THDD hdd(relator);
    // Writing sectors back looks up no partition, so the disk is opened directly, with the map
    // ignored, instead of through a Sessao.
    if (!hdd.Abrir(disco, Acesso::LeituraEscrita, LeituraMapa::Ignorar)) return kFalha;
    auto d = AplicarDesfazer(hdd, arquivo);
    if (!d) {
        relator.Falhou(d.falha());
        return kFalha;
    }
    Imprimir(Frase(TextoCli::Desfeito, d->bytes, Legivel(disco)));
    return kSucesso;
}

}  // namespace tessivar::cli
