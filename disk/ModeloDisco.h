#pragma once

#include <cstdint>

#include "disk/Bytes.h"

namespace tessivar {

// What a spinning disk behind a USB bridge charges for its transfers, in milliseconds. A
// transfer that does not begin at the byte where the previous one ended pays a positioning (the
// head settling and, on average, half a turn of a 7,200 rpm disk) and the arm's travel in
// proportion to the distance; every byte pays the bridge's rate. Benches measure with it so
// that their figures do not depend on the machine; readers use it to decide when reading
// through a gap is cheaper than moving past it.
struct ModeloDisco {
    double msPosicionar = 4.0;     // every repositioning, however short
    double msCursoInteiro = 8.0;   // the travel across the whole disk, added in proportion
    double bytesPorMs = 30'000.0;  // 30 MB/s, what a USB 2 bridge sustains

    constexpr double MsBusca(uint64_t distancia, uint64_t tamanhoDisco) const {
        if (distancia == 0) return 0;
        const double fracao =
            tamanhoDisco == 0 ? 1.0 : static_cast<double>(distancia) / static_cast<double>(tamanhoDisco);
        return msPosicionar + msCursoInteiro * (fracao > 1.0 ? 1.0 : fracao);
    }
    constexpr double MsTransferencia(uint64_t bytes) const { return static_cast<double>(bytes) / bytesPorMs; }
    // The longest gap, in whole sectors, that takes less time to read through than the shortest
    // repositioning takes.
    constexpr uint64_t LacunaVantajosa() const {
        const auto bytes = static_cast<uint64_t>(msPosicionar * bytesPorMs);
        return bytes / kBytesSetor * kBytesSetor;
    }
};

static_assert(ModeloDisco{}.LacunaVantajosa() == 119'808);

}  // namespace tessivar
