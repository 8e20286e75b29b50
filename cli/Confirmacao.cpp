/*
 * Gets consent for a destructive command: Confirmado asks through Perguntar unless consent came
 * beforehand, and reports a refusal as an error.
 */
#include "cli/Confirmacao.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "cli/RelatorCli.h"

namespace tessivar::cli {

Resposta Perguntar(const std::string& pergunta) {
    if (!::isatty(STDIN_FILENO)) return Resposta::SemTerminal;
    std::fprintf(stderr, "%s [s/N] ", pergunta.c_str());
    std::fflush(stderr);
    std::string linha;
    // End of input or a read error counts as no.
    if (!std::getline(std::cin, linha)) return Resposta::Nao;
    // The match is exact: an empty line, "Sim" or an "s" followed by a space all mean no.
    return linha == "s" || linha == "S" || linha == "sim" || linha == "y" || linha == "yes" ? Resposta::Sim
                                                                                            : Resposta::Nao;
}

bool Confirmado(const std::string& pergunta, bool sim) {
    if (sim) return true;
    switch (Perguntar(pergunta)) {
        case Resposta::Sim:
            return true;
        case Resposta::Nao:
            // A temporary reporter is enough, since the code that decides the exit status is kept
            // per process, outside the object.
            RelatorCli().Erro("nada foi feito");
            return false;
        case Resposta::SemTerminal:
            RelatorCli().Erro("não há um terminal para confirmar; use --yes para confirmar de antemão");
            return false;
    }
    return false;
}

}  // namespace tessivar::cli
