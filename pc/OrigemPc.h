#pragma once

#include <memory>
#include <string>

#include "pfs/operacoes/FonteConteudo.h"

namespace tessivar {

// A PC file opened for reading as the content of a new file: a regular file only.
Resultado<std::unique_ptr<FonteConteudo>> AbrirArquivoPc(const std::string& caminho);

}  // namespace tessivar
