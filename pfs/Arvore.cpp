#include "pfs/Arvore.h"

#include <fmt/format.h>

#include "disk/TParticao.h"
#include "pfs/TPasta.h"

namespace tessivar {

bool CaminhoDePastas::Entrar(const TPasta& pasta) {
    return pastas_.insert({pasta.SubParticao, pasta.Inode}).second;
}

void CaminhoDePastas::Sair(const TPasta& pasta) {
    pastas_.erase({pasta.SubParticao, pasta.Inode});
}

namespace {

// Before anything is deleted: below the entry every folder is met once on its own path and
// names as its ".." the folder it is reached from. A damaged disk can hold a folder inside
// itself, or one folder in two places; deleting through it would delete what lies elsewhere.
Status VerificarArvore(TPasta& pasta, TEntrada& entrada, CaminhoDePastas& caminho) {
    if (entrada.Tipo != kTipoPasta) return Ok();
    TParticao& p = *pasta.Particao;
    const std::string onde = pasta.CaminhoDe(entrada.Nome);
    auto sub = pasta.Subpasta(entrada);
    if (!caminho.Entrar(*sub))
        return Falha{fmt::format("a pasta {} está dentro de si mesma (o disco está danificado)", onde)};
    if (!p.LerPasta(*sub)) return Falha{fmt::format("a pasta {} não pode ser lida", onde)};
    const TEntrada& pai = sub->Entrada(1);
    if (pai.Inode != pasta.Inode || pai.SubParticao != pasta.SubParticao)
        return Falha{fmt::format("a pasta {} pertence a outra pasta (o disco está danificado)", onde)};
    for (int i = 2; i < sub->Quantidade(); ++i) TS_PROPAGAR(VerificarArvore(*sub, sub->Entrada(i), caminho));
    caminho.Sair(*sub);
    return Ok();
}

bool Excluir(TPasta& pasta, TEntrada& entrada) {
    if (entrada.Tipo == kTipoPasta) {
        auto sub = pasta.Subpasta(entrada);
        if (!pasta.Particao->LerPasta(*sub)) return false;
        // From the last entry back: each delete then rewrites the least.
        while (sub->Quantidade() > 2)
            if (!Excluir(*sub, sub->Entrada(sub->Quantidade() - 1))) return false;
    }
    return pasta.ExcluirEntrada(entrada);
}

}  // namespace

bool ExcluirArvore(TPasta& pasta, TEntrada& entrada) {
    CaminhoDePastas caminho;
    caminho.Entrar(pasta);
    if (auto s = VerificarArvore(pasta, entrada, caminho); !s) {
        pasta.Particao->Relatar(
            Falha{fmt::format("Não foi possível excluir {} de {}: {}; nada foi excluído",
                              pasta.CaminhoDe(entrada.Nome), pasta.Particao->Nome, s.falha().texto)});
        return false;
    }
    return Excluir(pasta, entrada);
}

}  // namespace tessivar
