#pragma once

#include <map>
#include <string>
#include <vector>

#include "pfs/registros/RegistrosPasta.h"
#include "pfs/registros/ValidacaoInode.h"

namespace tessivar {

// The rules of one folder record against what the console can reach and what its inode is (the
// same for the file system and the disk checker): a name with "/" or a zero byte; a kind that
// disagrees with the inode's mode (`inode` null when it is not known).
void ValidarRegistroPasta(const RegistroPasta& reg, const PfsInode* inode, Violacoes& v);

// A folder in its place: where its inode is, and its parent's (the root is its own parent).
struct LugarPasta {
    uint32_t zona;
    uint8_t sub;
    uint32_t zonaPai;
    uint8_t subPai;
};
// Its first two records: "." naming the folder itself and ".." its parent.
void ValidarPontos(const std::vector<RegistroPasta>& registros, const LugarPasta& lugar, Violacoes& v);

// The names that more than one record of a folder holds ("." and ".." left out), with how many
// records hold each.
std::map<std::string, int> NomesRepetidos(const std::vector<RegistroPasta>& registros);

}  // namespace tessivar
