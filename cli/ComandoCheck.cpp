#include "cli/ComandoCheck.h"

#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "checker/Verificador.h"
#include "cli/TextosCli.h"
#include "texto/FalhaJson.h"
#include "texto/Legivel.h"
#include "texto/TextosVerificacao.h"

namespace tessivar::cli {

int CmdCheck(const std::string& disco, const std::string& particao, bool json) {
    std::error_code erro;
    if (!std::filesystem::exists(disco, erro)) {
        RelatorCli().Erro(Frase(TextoCli::NaoExiste, Legivel(disco)));
        return kUsoErrado;
    }
    Sessao s(disco, Acesso::SomenteLeitura);
    if (!s.Aberta()) return kFalha;
    OpcoesVerificacao opcoes;
    if (!particao.empty()) {
        opcoes.somente = s.Hdd().ProcurarParticao(particao);
        if (!opcoes.somente && particao[0] != '+') opcoes.somente = s.Hdd().ProcurarParticao("+" + particao);
        if (!opcoes.somente) {
            s.Relato().Falhou(Falha(Codigo::ParticaoInexistente).Particao(particao).Arquivo(disco));
            return kUsoErrado;
        }
    }
    const RelatorioVerificacao r = VerificarDisco(s.Hdd(), opcoes);
    if (json) {
        EscritorJson j;
        j.AbrirObjeto().Chave("disk").Bytes(s.Hdd().Caminho());
        VerificacaoEmJson(j, r, IdiomaAtual());
        std::fputs((j.FecharObjeto().Texto() + "\n").c_str(), stdout);
        return r.Limpo() ? kSucesso : kFalha;
    }
    for (const Problema& p : r.problemas) std::fputs((LinhaDoProblema(p) + "\n").c_str(), stdout);
    std::fputs((ResumoDaVerificacao(r) + "\n").c_str(), stdout);
    return r.Limpo() ? kSucesso : kFalha;
}

}  // namespace tessivar::cli
