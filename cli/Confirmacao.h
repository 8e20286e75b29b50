#pragma once

#include <string>

namespace tessivar::cli {

enum class Resposta { Sim, Nao, SemTerminal };

// Asks a yes/no question on the terminal (stderr, the answer read from stdin). With no terminal
// on stdin nothing is asked: SemTerminal.
Resposta Perguntar(const std::string& pergunta);

// Whether a destructive command may go on: `sim` (--yes) or a Yes on the terminal. Otherwise it
// says why not on stderr.
bool Confirmado(const std::string& pergunta, bool sim);

}  // namespace tessivar::cli
