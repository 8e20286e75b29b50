#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "disk/PfsTime.h"
#include "disk/Resultado.h"

namespace tessivar {

// Where the content of a new file comes from (a PC file, in pc/): its size and modification time,
// and its bytes in order.
class FonteConteudo {
  public:
    virtual ~FonteConteudo() = default;
    virtual uint64_t Tamanho() const = 0;
    virtual PfsTime Modificacao() const = 0;
    // Fills the buffer with the next bytes; fails when the source ends before it.
    virtual Status LerSeguintes(std::span<std::byte> destino) = 0;
};

// Opens the source when the add needs it (after the checks of the name, so that a file that is
// skipped is never opened).
using AbrirFonte = std::function<Resultado<std::unique_ptr<FonteConteudo>>()>;

}  // namespace tessivar
