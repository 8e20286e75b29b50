#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "checker/Achados.h"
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
    Dono NovoDono(std::function<Descricao()> descrever, DonoZonas quem = {});
    // Who also hears of zones owned twice; null for nobody.
    void Observar(ObservadorVerificacao* observador) { observador_ = observador; }
    // Records the run as the owner's; zones that already have an owner are reported. The run must
    // lie inside its piece.
    void Reivindicar(Dono dono, const PfsSegment& run, Coleta& c);
    // Reads every bitmap and compares it with the owners found.
    void CompararComBitmaps(TParticao& p, Coleta& c);
    // The runs of piece `sub` that have an owner, in zone order: f(first zone, zone past the last).
    template <class F>
    void ParaCadaPossuida(uint8_t sub, F&& f) const {
        for (const auto& [inicio, t] : trechos_[sub]) f(inicio, t.fim);
    }
    // Whether any zone of [inicio, fim) of piece `sub` has an owner.
    bool AlgumaPossuida(uint8_t sub, uint64_t inicio, uint64_t fim) const {
        const Trechos& m = trechos_[sub];
        auto it = m.lower_bound(fim);
        if (it == m.begin()) return false;
        --it;  // the last stretch that begins before `fim`
        return it->second.fim > inicio;
    }
    // The zones from 0 that a format marks used whether or not anything owns them (with the
    // wider marking earlier versions of this tool made, when the bitmap shows it): zones marked
    // there and owned by nothing are no leak.
    uint64_t Reservadas(uint8_t sub, std::span<const uint8_t> bits) const;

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
    std::vector<DonoZonas> quem_;
    ObservadorVerificacao* observador_ = nullptr;
    std::array<Trechos, kApaMaxSubs + 1> trechos_;
};

}  // namespace tessivar
