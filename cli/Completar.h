#pragma once

#include <span>
#include <string_view>

namespace CLI {
class App;
}

namespace tessivar::cli {

// The hidden first argument with which the shell's completion asks what may come next.
inline constexpr std::string_view kPedidoCompletar = "__complete";

// Answers a completion request. `palavras` are the words typed after the program's name, the
// last one being the word under completion (empty when a new word is started). The commands, the
// options and what each argument takes are read from `app`; partition names and the paths of a
// partition are read, read-only, from the disk already named on the line.
//
// Writes to stdout the kind of answer, "palavras" (the candidates follow), "arquivos" (PC paths:
// the shell completes them itself) or "nada", then the candidates, each record ended by a NUL
// byte, so that any name read from a disk comes through whole. Reports nothing: a disk that
// cannot be read gives no candidates.
int Completar(const CLI::App& app, std::span<char* const> palavras);

}  // namespace tessivar::cli
