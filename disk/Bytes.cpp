/*
 * Sums a record from byte 4 on, because word 0 holds the checksum itself.
 */
#include "disk/Bytes.h"

namespace tessivar {

uint32_t SomaPalavras(std::span<const std::byte, 1024> registro) {
    uint32_t soma = 0;
    for (size_t i = 4; i < registro.size(); i += 4) {
        U32 w;
        std::memcpy(&w, registro.data() + i, 4);
        soma += static_cast<uint32_t>(w);
    }
    return soma;
}

}  // namespace tessivar
