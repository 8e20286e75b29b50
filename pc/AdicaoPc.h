#pragma once

#include <memory>
#include <string>

#include "disk/Resultado.h"
#include "pfs/particao/TPasta.h"

namespace tessivar {

class FonteConteudo;

// Adding one PC file to a folder, under the PC file's own name (or a free one, by `existente`);
// the PC file's modification time is kept.

// Without reporting: the failure comes back with its code.
Status AdicionarArquivoPc(TPasta& pasta, const std::string& caminhoPc, Existente existente,
                          const Progresso& progresso = {});
// The same with the PC file already open (`aberto`, from AbrirArquivoPc): it is read from there,
// and opened again only should the add start over.
Status AdicionarArquivoPc(TPasta& pasta, const std::string& caminhoPc, std::unique_ptr<FonteConteudo>& aberto,
                          Existente existente, const Progresso& progresso = {});
// Reporting a failure.
Status AdicionarArquivo(TPasta& pasta, const std::string& caminhoPc, const Progresso& progresso = {},
                        Existente existente = Existente::Recusar);

}  // namespace tessivar
