#pragma once

#include <string>

#include "disk/Resultado.h"
#include "pfs/particao/TEntrada.h"

namespace tessivar {

// Copying entries out to PC files. The bytes go to a temporary file beside the target, which
// replaces the target only once it is complete: a failure or an interruption leaves a PC file of
// that name as it was and no partial file. A link becomes a PC symbolic link; the PC file gets the
// entry's modification time; a device, FIFO or socket of that name is never replaced.

// Without reporting: the failure comes back with its code.
Status CopiarParaPc(TEntrada& e, const std::string& caminho, const Progresso& progresso = {});
// Copies a file entry's content to a new PC file at the path, reporting a failure.
Status CopiarParaArquivo(TEntrada& e, const std::string& caminho, const Progresso& progresso = {});

}  // namespace tessivar
