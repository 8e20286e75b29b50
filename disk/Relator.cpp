/*
 * Holds the process-wide default reporter, not owned: it must outlive its use.
 */
#include "disk/Relator.h"

namespace tessivar {

namespace {
RelatorNulo g_nulo;
Relator* g_padrao = &g_nulo;
}  // namespace

Relator& RelatorPadrao() {
    return *g_padrao;
}
void DefinirRelatorPadrao(Relator& r) {
    g_padrao = &r;
}

}  // namespace tessivar
