/*
 * Keeps the one installed opener as a plain pointer; installing another replaces it.
 */
#include "disk/AbridorBloco.h"

namespace tessivar {

namespace {
AbridorBloco* g_abridor = nullptr;
}  // namespace

AbridorBloco* AbridorInstalado() {
    return g_abridor;
}

void InstalarAbridor(AbridorBloco* abridor) {
    g_abridor = abridor;
}

}  // namespace tessivar
