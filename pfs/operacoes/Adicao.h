#pragma once

#include <string>

#include "disk/Resultado.h"
#include "pfs/operacoes/FonteConteudo.h"
#include "pfs/particao/TPasta.h"

namespace tessivar {

// Adding to a folder without reporting: each failure comes back with its text (what could not be
// added, and why) and its code. The folder object's method of the same purpose reports it.

// A file of that name (or a free one, by `existente`) with the content `abrir` gives.
Status AdicionarArquivoDe(TPasta& pasta, const std::string& nome, const AbrirFonte& abrir,
                          Existente existente, const Progresso& progresso = {});
// A symbolic link holding `alvo`.
Status AdicionarLink(TPasta& pasta, const std::string& nome, const std::string& alvo, Existente existente);
// An empty folder.
Status CriarPastaEm(TPasta& pasta, const std::string& nome);

}  // namespace tessivar
