#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace tessivar {

class TPasta;
class TEntrada;

// Deletes an entry of the folder; a folder entry with everything below it, freeing every zone.
// Nothing is deleted when the folders below do not form a tree.
bool ExcluirArvore(TPasta& pasta, TEntrada& entrada);

// The folders of a walk down from the root, by their inode. A damaged disk can hold a folder
// inside itself: a walk enters a folder only when it is not already on its path.
class CaminhoDePastas {
  public:
    // False when the folder is already on the path.
    bool Entrar(const TPasta& pasta);
    void Sair(const TPasta& pasta);

  private:
    std::set<std::pair<uint8_t, uint32_t>> pastas_;
};

}  // namespace tessivar
