#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "texto/Idioma.h"

namespace tessivar::cli {

// The help's frame (Usage, Options, REQUIRED, the kinds of values …) in the chosen language.
class FormatoAjuda : public CLI::Formatter {
  public:
    FormatoAjuda();
    std::string make_option_opts(const CLI::Option* opcao) const override;
    // A line of an option, its description lined up by characters, not bytes (the labels of
    // some languages are not ASCII).
    std::string make_option(const CLI::Option* opcao, bool posicional) const override;
};

// A mistake on the command line, as CLI11 found it, in the chosen language; CLI11's own English
// words when the mistake is of a kind not worded here.
std::string TextoDoErroDeUso(const CLI::ParseError& e);

// The language `--lang` asks for, read before the line is parsed so that the help and the
// parser's messages already speak it (a word after "--" is not an option); nothing when the line
// does not ask, or asks for a language there is not (the parser then says so).
std::optional<Idioma> IdiomaPedido(int argc, const char* const* argv);

}  // namespace tessivar::cli
