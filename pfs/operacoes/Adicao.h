#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/operacoes/FonteConteudo.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Registros.h"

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

// For writers of new inodes: the kind, the flags, the console's owner and group, and the three
// times (the zone as a new one is written: pfs/registros/Registros.h, ZonaDoInode).
void PreencherInodeNovo(PfsInode& inode, uint16_t mode, uint16_t attributes, const PfsTime& agora);
inline constexpr uint16_t kModoArquivoNovo = kModoArquivo | 0x1FF, kAtributosArquivoNovo = 0x80;

}  // namespace tessivar
