#pragma once

#include <string>
#include <string_view>

#include "disk/Resultado.h"

namespace tessivar {

// A PS2 entry name used as a PC file name inside a chosen folder: it must not leave that folder.
Status ValidarNomeLocal(std::string_view nome);

// The PC path of an entry copied into a PC folder; refused when the name would leave it.
Resultado<std::string> CaminhoNoPc(std::string_view pasta, std::string_view nome);

}  // namespace tessivar
