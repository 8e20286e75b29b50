#pragma once

// How the texts' placeholders become words: the values of a failure, a context or a term, each
// in the format its placeholder names, in a language.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "disk/Falha.h"
#include "texto/Idioma.h"
#include "texto/Modelo.h"
#include "texto/Termos.h"

namespace tessivar {

// Whether a text may hold this placeholder: a field of a failure (or `causa`, `dono`,
// `outroDono`), in a format that field takes.
bool MarcadorValido(const Marcador& m);

// The text of one placeholder for the values of a failure or a context; `causa` is what the
// placeholder "{causa}" stands for.
std::string ValorDoCampo(const ArgumentosFalha<Falha>& a, const Marcador& m, Idioma idioma,
                         std::string_view causa);
std::string ValorDoCampo(const ArgumentosFalha<Contexto>& a, const Marcador& m, Idioma idioma,
                         std::string_view causa);

// A term filled with named values: a number (that words may agree with) or a text put in as it is.
using ValorDeTermo = std::variant<uint64_t, std::string>;
std::string PreencherTermo(Termo t, Idioma idioma,
                           const std::vector<std::pair<std::string_view, ValorDeTermo>>& valores = {});

}  // namespace tessivar
