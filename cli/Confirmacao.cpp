/*
 * Puts a yes/no question to the user and turns the typed line, or the lack of a terminal, into a
 * decision that a command can act on.
 */
#include "cli/Confirmacao.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <iostream>

#include "cli/RelatorCli.h"
#include "cli/TextosCli.h"

namespace tessivar::cli {

Resposta Perguntar(const std::string& pergunta) {
    if (!::isatty(STDIN_FILENO)) return Resposta::SemTerminal;
    std::fprintf(stderr, "%s %s ", pergunta.c_str(), Frase(TextoCli::SimOuNao).c_str());
    std::fflush(stderr);
    std::string linha;
    // End of input or a read error counts as No, so a closed stdin never confirms anything.
    if (!std::getline(std::cin, linha)) return Resposta::Nao;
    // Yes in either language, whichever the question was asked in.
    for (char& c : linha) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole line must match: "SIM" passes once lowered, while an empty line or "yes " with a
    // trailing space is No.
    return linha == "s" || linha == "sim" || linha == "y" || linha == "yes" ? Resposta::Sim : Resposta::Nao;
}

bool Confirmado(const std::string& pergunta, bool sim) {
    if (sim) return true;
    switch (Perguntar(pergunta)) {
        case Resposta::Sim:
            return true;
        case Resposta::Nao:
            // A temporary reporter is enough: the failure's class is kept for the whole process,
            // not in the object.
            RelatorCli().Falhou(Falha(Codigo::NadaFeito));
            return false;
        case Resposta::SemTerminal:
            RelatorCli().Erro(Frase(TextoCli::SemTerminalParaConfirmar));
            return false;
    }
    return false;
}

}  // namespace tessivar::cli
