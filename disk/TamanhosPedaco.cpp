/*
 * Judges and computes piece lengths in sectors, and cuts a requested size greedily into powers of
 * two, none above the limit DividirPedido is given.
 */
#include "disk/TamanhosPedaco.h"

#include <algorithm>
#include <bit>

#include "disk/ApaHeader.h"

namespace tessivar {

bool EhTamanhoDoConsole(uint64_t setores) {
    return setores >= kSetores128MiB && std::has_single_bit(setores);
}

bool EhPedacoDoConsole(uint64_t inicio, uint64_t setores) {
    return EhTamanhoDoConsole(setores) && inicio % setores == 0;
}

uint32_t MaiorPedaco(uint64_t setoresDisco) {
    const uint64_t disco = std::min<uint64_t>(setoresDisco, kMaxSetoresMapa);
    return static_cast<uint32_t>(
        std::max<uint64_t>(std::bit_ceil(std::max<uint64_t>(1, disco / 64)), kSetores1GiB));
}

DivisaoPedido DividirPedido(uint64_t setores, uint32_t maiorPedaco) {
    DivisaoPedido d;
    d.resto = setores;
    while (d.resto >= kSetores128MiB && d.pedacos.size() < kApaMaxSubs + 1) {
        // With a limit of 1 GiB, a request of 300 MiB gives one piece of 256 MiB and leaves 44 MiB
        // in resto.
        const auto p = static_cast<uint32_t>(std::min<uint64_t>(std::bit_floor(d.resto), maiorPedaco));
        d.pedacos.push_back(p);
        d.resto -= p;
    }
    return d;
}

}  // namespace tessivar
