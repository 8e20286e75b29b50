/*
 * Prints a command's messages on stderr and remembers what its exit status should be. Failures are
 * counted in each reporter, but the class of the first one is kept once for the process, so
 * several reporters share it and StatusDaFalha can be called without any of them. Warnings and
 * notes change neither.
 */
#include "cli/RelatorCli.h"

#include <cstdio>
#include <optional>
#include <string>

#include "cli/Saida.h"
#include "cli/TextosCli.h"
#include "texto/TextosFalha.h"

namespace tessivar::cli {

namespace {
// One command runs per process: the first failure's class decides its exit status.
std::optional<Classe> g_primeira;

// Indents each line after the first by two spaces: "a\nb" comes out as "a", then "  b".
void Escrever(std::string_view prefixo, std::string_view texto) {
    std::string linha(prefixo);
    for (char c : texto) {
        linha += c;
        if (c == '\n') linha += "  ";
    }
    std::fprintf(stderr, "%s\n", linha.c_str());
}
}  // namespace

void RelatorCli::Erro(std::string_view texto) {
    // A plain text carries no class, so it counts as Geral. If it comes before a NaoEncontrado
    // failure, the status stays 1, not 3.
    if (!g_primeira) g_primeira = Classe::Geral;
    ++erros_;
    Escrever("tessivar-cli: ", texto);
}
void RelatorCli::Falhou(const Falha& f) {
    if (!g_primeira) g_primeira = f.ClasseDaFalha();
    ++erros_;
    Escrever("tessivar-cli: ", TextoDaFalha(f));
}

int StatusDaFalha() {
    // With nothing reported, the class falls back to Geral, which gives kFalha.
    switch (g_primeira.value_or(Classe::Geral)) {
        case Classe::NaoEncontrado:
            return kNaoEncontrado;
        case Classe::NomeExistente:
            return kNomeExistente;
        case Classe::NomeInvalido:
            return kNomeInvalido;
        case Classe::SemEspaco:
            return kSemEspaco;
        case Classe::SomenteLeitura:
        case Classe::Recusado:
        case Classe::SemPermissao:
            return kRecusado;
        case Classe::Danificado:
            return kDanificado;
        case Classe::Dispositivo:
            return kDispositivo;
        case Classe::DiarioPendente:
            return kDiarioPendente;
        case Classe::Cancelado:
        case Classe::Geral:
            break;
    }
    return kFalha;
}

void RelatorCli::Aviso(std::string_view texto) {
    Escrever("tessivar-cli: " + Frase(TextoCli::PrefixoAviso), texto);
}
void RelatorCli::Informacao(std::string_view texto) {
    Escrever("tessivar-cli: ", texto);
}
void RelatorCli::Avisou(const Falha& aviso) {
    Aviso(TextoDaFalha(aviso));
}
void RelatorCli::Informou(const Falha& nota) {
    Informacao(TextoDaFalha(nota));
}

}  // namespace tessivar::cli
