#pragma once

#include <optional>
#include <string_view>

namespace tessivar {

// The languages the front ends speak. Every text the user reads (the core's failures, the
// checker's findings, the front ends' own words, numbers and dates) follows the one chosen here.
enum class Idioma { Portugues, Ingles };

// The language the desktop asks for, read as Qt and gettext read it: the first of LANGUAGE (its
// first entry), LC_ALL, LC_MESSAGES and LANG that is set and not empty; Portuguese for "pt…",
// English otherwise (and when none is set, or it is "C"/"POSIX").
Idioma IdiomaDoAmbiente();

// "pt" or "en" (as `--lang` takes them); nothing for anything else.
std::optional<Idioma> IdiomaDeCodigo(std::string_view codigo);
// "pt" or "en".
std::string_view CodigoDoIdioma(Idioma idioma);

// The language chosen for this process: set once by a front end at start (from `--lang`, a stored
// choice or the desktop) and when the user changes it; Portuguese until then.
void DefinirIdioma(Idioma idioma);
Idioma IdiomaAtual();

}  // namespace tessivar
