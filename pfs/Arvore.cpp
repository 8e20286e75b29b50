#include "pfs/Arvore.h"

#include <set>
#include <utility>

#include <fmt/format.h>

#include "disk/TParticao.h"
#include "pfs/TPasta.h"

namespace tessivar {

namespace {

// The folders being emptied, from the one that holds the entry down to the current one.
using Acima = std::set<std::pair<uint8_t, uint32_t>>;

bool Excluir(TPasta& pasta, TEntrada& entrada, Acima& acima) {
    if (entrada.Tipo == kTipoPasta) {
        // A damaged disk can hold a folder inside itself; following it would never end.
        if (!acima.insert({entrada.SubParticao, entrada.Inode}).second) {
            pasta.Particao->Relatar(Falha{fmt::format(
                "Não foi possível excluir {} de {}: a pasta está dentro de si mesma (o disco está danificado)",
                pasta.CaminhoDe(entrada.Nome), pasta.Particao->Nome)});
            return false;
        }
        auto sub = pasta.Subpasta(entrada);
        if (!pasta.Particao->LerPasta(*sub)) return false;
        // From the last entry back: each delete then rewrites the least.
        while (sub->Quantidade() > 2)
            if (!Excluir(*sub, sub->Entrada(sub->Quantidade() - 1), acima)) return false;
        acima.erase({entrada.SubParticao, entrada.Inode});
    }
    return pasta.ExcluirEntrada(entrada);
}

}  // namespace

bool ExcluirArvore(TPasta& pasta, TEntrada& entrada) {
    Acima acima{{pasta.SubParticao, pasta.Inode}};
    return Excluir(pasta, entrada, acima);
}

}  // namespace tessivar
