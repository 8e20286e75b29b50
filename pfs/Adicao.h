#pragma once

#include <string>

#include "disk/Resultado.h"
#include "pfs/TPasta.h"

namespace tessivar {

// Adding to a folder without reporting: each failure comes back with its text (what could not be
// added, and why) and its code. The folder objects' methods of the same purpose report them.

// A PC file, its name the PC file's own (or a free one, by `existente`).
Status AdicionarArquivoPc(TPasta& pasta, const std::string& caminhoPc, Existente existente,
                          const Progresso& progresso = {});
// A symbolic link holding `alvo`.
Status AdicionarLink(TPasta& pasta, const std::string& nome, const std::string& alvo, Existente existente);
// An empty folder.
Status CriarPastaEm(TPasta& pasta, const std::string& nome);

}  // namespace tessivar
