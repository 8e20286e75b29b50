#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "disk/Resultado.h"

namespace tessivar {

// A name for a new or renamed entry: not empty, at most 255 bytes, no "/" or zero byte, not
// "." or "..". Those would be unreachable on the console or could not be stored.
Status ValidarNomeEntrada(std::string_view nome);

// Whether a name holds a "/" or a zero byte: the console's paths cannot reach such an entry.
inline bool TemSeparador(std::string_view nome) {
    return nome.find('/') != std::string_view::npos || nome.find('\0') != std::string_view::npos;
}

// A name that `existe` says is free, made from `nome` the way file managers keep both files:
// "nome (2).ext", "nome (3).ext"… (the number goes before the last extension; the base is cut
// when the result would pass 255 bytes).
std::string NomeLivre(std::string_view nome, const std::function<bool(const std::string&)>& existe);

}  // namespace tessivar
