// The commands that change a disk: format, rm, mv.
#include <fmt/format.h>

#include "cli/Comandos.h"
#include "pfs/Arvore.h"
#include "pfs/Caminhos.h"
#include "pfs/TPasta.h"

namespace tessivar::cli {

int CmdFormat(const std::string& disco, const std::string& particao, const Opcoes& o) {
    RelatorCli relator;
    Sessao s(relator);
    if (!s.Abrir(disco, Acesso::LeituraEscrita, o.todas)) return kFalha;
    TParticao* p = s.Hdd().ProcurarParticao(particao);
    if (!p && !particao.empty() && particao[0] != '+') p = s.Hdd().ProcurarParticao("+" + particao);
    if (!p) {
        s.Erro(fmt::format("A partição {} não existe em {}", particao, disco));
        return kFalha;
    }
    return p->Formatar() ? kSucesso : kFalha;
}

int CmdRm(const std::string& disco, const std::string& alvoTexto, bool recursivo, const Opcoes& o) {
    RelatorCli relator;
    Sessao s(relator);
    if (!s.Abrir(disco, Acesso::LeituraEscrita, o.todas)) return kFalha;
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Particao(alvo.particao);
    if (!p) return kFalha;
    auto loc = LocalizarEntrada(*p, alvo.caminho);
    if (!loc) {
        s.Erro(loc.falha().texto);
        return kFalha;
    }
    TEntrada& e = *loc->entrada;
    if (e.Tipo == kTipoPasta && !recursivo) {
        s.Erro(fmt::format("{} de {} é uma pasta (use -r)", NormalizarCaminho(alvo.caminho), p->Nome));
        return kFalha;
    }
    return ExcluirArvore(*loc->pasta, e) ? kSucesso : kFalha;
}

int CmdMv(const std::string& disco, const std::string& alvoTexto, const std::string& novoNome, const Opcoes& o) {
    RelatorCli relator;
    Sessao s(relator);
    if (!s.Abrir(disco, Acesso::LeituraEscrita, o.todas)) return kFalha;
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Particao(alvo.particao);
    if (!p) return kFalha;
    auto loc = LocalizarEntrada(*p, alvo.caminho);
    if (!loc) {
        s.Erro(loc.falha().texto);
        return kFalha;
    }
    return loc->pasta->RenomearEntrada(*loc->entrada, novoNome) ? kSucesso : kFalha;
}

}  // namespace tessivar::cli
