#include "pfs/Arvore.h"

#include "disk/TParticao.h"
#include "pfs/TPasta.h"

namespace tessivar {

bool ExcluirArvore(TPasta& pasta, TEntrada& entrada) {
    if (entrada.Tipo == kTipoPasta) {
        auto sub = pasta.Subpasta(entrada);
        if (!pasta.Particao->LerPasta(*sub)) return false;
        // From the last entry back: each delete then rewrites the least.
        while (sub->Quantidade() > 2)
            if (!ExcluirArvore(*sub, sub->Entrada(sub->Quantidade() - 1))) return false;
    }
    return pasta.ExcluirEntrada(entrada);
}

}  // namespace tessivar
