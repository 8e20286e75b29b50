#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pfs/particao/TParticao.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

class Coleta;

// Who owns each zone of a partition's pieces, as the walk of its inodes finds it, and that against
// the bitmaps: a zone owned twice, an owned zone shown as free, a marked zone that nothing owns.
// Owners are kept as runs of zones, so the memory follows the number of runs, not the size of the
// pieces.
class MapaZonas {
  public:
    using Dono = uint32_t;

    // The zones that the layout keeps (header zone, 4 MiB, superblock, bitmaps, log) start owned
    // by the partition's structure.
    explicit MapaZonas(const TParticao& p);

    // What an owner is, as a problem names it: a part of the entry at a path, or the structures.
    struct Descricao {
        Parte parte;
        std::string caminho;
    };
    // A new owner; `descrever` tells what it is when a problem names it.
    Dono NovoDono(std::function<Descricao()> descrever);
    // Records the run as the owner's; zones that already have an owner are reported. The run must
    // lie inside its piece.
    void Reivindicar(Dono dono, const PfsSegment& run, Coleta& c);
    // Reads every bitmap and compares it with the owners found.
    void CompararComBitmaps(TParticao& p, Coleta& c);

  private:
    // Zones [inicio, fim) of one owner; the map's key is `inicio`.
    struct Trecho {
        uint64_t fim;
        Dono dono;
    };
    using Trechos = std::map<uint64_t, Trecho>;

    void CompararPedaco(TParticao& p, uint8_t sub, Coleta& c);
    Descricao Descrever(Dono d) const { return donos_[d](); }

    const TParticao& p_;
    std::vector<std::function<Descricao()>> donos_;
    std::array<Trechos, kApaMaxSubs + 1> trechos_;
};

}  // namespace tessivar
