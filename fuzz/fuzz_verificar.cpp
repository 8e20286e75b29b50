// libFuzzer target: see Alvos.h.
#include <cstddef>
#include <cstdint>

#include "fuzz/Alvos.h"

// The zero result lets libFuzzer keep the input in its corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    tessivar::fuzz::Verificar(std::span(dados, tamanho));
    return 0;
}
