// The commands that change a file system: format, rm, mv, put, mkdir.
#include <algorithm>
#include <filesystem>

#include "cli/Barra.h"
#include "cli/Comandos.h"
#include "cli/Sinais.h"
#include "cli/TextosCli.h"
#include "pc/EnvioPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "texto/Legivel.h"

namespace tessivar::cli {

// Takes the partition without mounting it, unlike the other commands here: one about to be
// formatted need not hold a readable file system.
int CmdFormat(const std::string& disco, const std::string& particao) {
    Sessao s(disco, Acesso::LeituraEscrita);
    TParticao* p = s.Aberta() ? s.Particao(particao) : nullptr;
    return p && p->Formatar() ? kSucesso : kFalha;
}

int CmdRm(const std::string& disco, const std::string& alvoTexto, bool recursivo) {
    Sessao s(disco, Acesso::LeituraEscrita);
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    // Each step runs only if the one before it worked, so an empty `loc` stands for a failure to
    // open, to mount or to find the entry.
    auto loc = p ? s.Entrada(*p, alvo.caminho) : std::nullopt;
    if (!loc) return kFalha;
    TEntrada& e = *loc->entrada;
    // Refused before anything is deleted, and with the status of a usage mistake, not of a
    // failure.
    if (e.Tipo == TipoEntrada::Pasta && !recursivo) {
        s.Erro(Frase(TextoCli::EhPastaUseR, Legivel(NormalizarCaminho(alvo.caminho)), Legivel(p->Nome())));
        return kUsoErrado;
    }
    return ExcluirArvore(*loc->pasta, e) ? kSucesso : kFalha;
}

int CmdMv(const std::string& disco, const std::string& alvoTexto, const std::string& novoNome) {
    Sessao s(disco, Acesso::LeituraEscrita);
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    auto loc = p ? s.Entrada(*p, alvo.caminho) : std::nullopt;
    if (!loc) return kFalha;
    // The entry's own folder does the renaming and is given just a name, so the entry stays in
    // that folder.
    return loc->pasta->RenomearEntrada(*loc->entrada, novoNome) ? kSucesso : kFalha;
}

int CmdPut(const std::string& disco, const std::string& alvoTexto, const std::vector<std::string>& origens,
           bool substituir) {
    Sessao s(disco, Acesso::LeituraEscrita);
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    auto pasta = p ? s.Pasta(*p, alvo.caminho) : nullptr;
    if (!pasta) return kFalha;
    Barra barra(SaidaEhTerminal());
    ObservadorEnvio observador;
    // The callbacks hold `barra` by reference, so it is declared before the observer and lives
    // past the copy. The bar's total is in steps, not bytes.
    observador.inicio = [&](const std::string& nome, uint64_t passos) { barra.Iniciar(nome, passos); };
    observador.passo = [&] { barra.Avancar(); };
    observador.fim = [&] { barra.Terminar(); };
    const ResumoEnvio r =
        AdicionarDoPc(*pasta, origens, substituir ? Existente::Substituir : Existente::Recusar, observador);
    // Both conditions are needed: a signal that comes after the last file cancels nothing, and a
    // cancel without a signal has no signal status to return. Either one alone goes on to the
    // usual result.
    if (r.cancelado && SinalRecebido()) {
        s.Erro(Frase(TextoCli::PutInterrompido, r.adicionados, r.naoAdicionados));
        return StatusDoSinal();
    }
    return r.Ok() ? kSucesso : kFalha;
}

int CmdMkdir(const std::string& disco, const std::string& alvoTexto, bool pais) {
    Sessao s(disco, Acesso::LeituraEscrita);
    const Alvo alvo = LerAlvo(alvoTexto);
    TParticao* p = s.Aberta() ? s.ParticaoMontada(alvo.particao) : nullptr;
    return p && CriarPastas(*p, alvo.caminho, pais) ? kSucesso : kFalha;
}

}  // namespace tessivar::cli
