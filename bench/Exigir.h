#pragma once

#include <cstdio>
#include <cstdlib>

#include "disk/Resultado.h"
#include "texto/TextosFalha.h"

namespace tessivar::bench {

// Ends the benchmark when a step of its setup or of a measured run fails: a figure measured
// over a failed step means nothing.
inline void Exigir(const Status& s, const char* oque) {
    if (s) return;
    std::fprintf(stderr, "%s: %s\n", oque, TextoDaFalha(s.falha()).c_str());
    std::exit(1);
}

}  // namespace tessivar::bench
