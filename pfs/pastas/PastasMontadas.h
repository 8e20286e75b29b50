#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "disk/Resultado.h"
#include "pfs/pastas/PastaMontada.h"

namespace tessivar {

class TParticao;

// The folders of a mounted partition that have been read, one object per folder for the whole
// mount (a folder dropped from memory is read again into the same object, so pointers stay
// valid), and, once a delete needs them, how many records name each inode.
class PastasMontadas {
  public:
    Resultado<PastaMontada*> Obter(TParticao& p, uint32_t zona, uint8_t sub);
    // The next use of the folder reads it again from the disk (and the open batch).
    void Esquecer(uint32_t zona, uint8_t sub);
    // The counts of records per inode are made again at their next use (records were written
    // other than through the mounted folders).
    void DescartarContagem() { referencias_.reset(); }
    // Every folder and the counts are read again at their next use.
    void Descartar();

    // How many records of the partition name the inode (each folder walked once from the root).
    Resultado<uint32_t> Referencias(TParticao& p, uint32_t zona, uint8_t sub);
    // A record that names the inode was added (+1) or removed (-1); kept only once counted.
    void Contar(uint32_t zona, uint8_t sub, int delta);

  private:
    using Chave = std::pair<uint8_t, uint32_t>;
    struct Entrada {
        std::unique_ptr<PastaMontada> pasta;
        bool valida = false;
    };
    Status Recontar(TParticao& p);

    std::map<Chave, Entrada> pastas_;
    std::optional<std::map<Chave, uint32_t>> referencias_;
};

}  // namespace tessivar
