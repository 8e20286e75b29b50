#pragma once

// The texts' placeholders: "{nome}" is a value, "{bytes:mb}" a value in a format,
// "{quantidade|zona|zonas}" the word that agrees with a count. The texts name the values by the
// fields they come from (see disk/Falha.h).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar {

struct Marcador {
    std::string_view campo;                // "bytes"
    std::string_view formato;              // "mb"; empty when none
    std::vector<std::string_view> formas;  // "zona", "zonas" for a word that agrees with `campo`
};

// The placeholders of a text, in order; a "{" without its "}" is taken as text.
std::vector<Marcador> Marcadores(std::string_view modelo);

// The distinct fields a text names, sorted ("bytes maximo nome").
std::vector<std::string_view> CamposDe(std::string_view modelo);
// The fields of a blank-separated list ("nome bytes maximo"), sorted.
std::vector<std::string_view> CamposDaLista(std::string_view lista);

// The text with each placeholder replaced by what `valor` gives for it.
std::string Preencher(std::string_view modelo, const std::function<std::string(const Marcador&)>& valor);

}  // namespace tessivar
