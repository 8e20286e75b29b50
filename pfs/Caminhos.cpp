/*
 * Turns path text into folder objects and entries of a partition. Paths are cut into names at the
 * slashes, and AbrirPasta walks those names down from the root, reading each folder before looking
 * up the next name in it. LocalizarEntrada splits off the last name, opens the folder before it
 * and searches there. The partition must be mounted, and failures come back as text without being
 * reported.
 */
#include "pfs/Caminhos.h"

#include <vector>

#include <fmt/format.h>

#include "disk/TParticao.h"
#include "pfs/TPasta.h"

namespace tessivar {

namespace {
// Empty names are dropped, so "//a/b/" gives "a" and "b"; "." and ".." stay ordinary names.
std::vector<std::string> Partes(std::string_view caminho) {
    std::vector<std::string> partes;
    size_t i = 0;
    while (i < caminho.size()) {
        const size_t fim = std::min(caminho.find('/', i), caminho.size());
        if (fim > i) partes.emplace_back(caminho.substr(i, fim - i));
        i = fim + 1;
    }
    return partes;
}
}  // namespace

std::string NormalizarCaminho(std::string_view caminho) {
    std::string r;
    for (const auto& p : Partes(caminho)) r += "/" + p;
    return r.empty() ? "/" : r;
}

std::pair<std::string, std::string> DividirCaminho(std::string_view caminho) {
    const std::string n = NormalizarCaminho(caminho);
    if (n == "/") return {"/", ""};
    const size_t barra = n.rfind('/');
    // "/a/b" gives "/a" and "b"; "/a" has its only slash at 0 and gives "/" and "a".
    return {barra == 0 ? "/" : n.substr(0, barra), n.substr(barra + 1)};
}

Resultado<std::unique_ptr<TPasta>> AbrirPasta(TParticao& p, std::string_view caminho, ModoLeitura modo) {
    if (!p.Raiz) return Falha{fmt::format("a partição {} não está montada", p.Nome)};
    auto pasta = std::make_unique<TPasta>(p, p.Raiz->Inode, "Root", p.Raiz->SubParticao, "/");
    // A failed read is tolerated when it still left two or more entries in the list.
    if (!p.LerPasta(*pasta, modo) && pasta->Quantidade() < 2)
        return Falha{fmt::format("a pasta raiz de {} não pode ser lida", p.Nome)};
    for (const auto& nome : Partes(caminho)) {
        TEntrada* e = pasta->Procurar(nome);
        if (!e) return Falha{fmt::format("{} não existe em {}", pasta->CaminhoDe(nome), p.Nome)};
        if (e->Tipo != kTipoPasta)
            return Falha{fmt::format("{} de {} não é uma pasta", pasta->CaminhoDe(nome), p.Nome)};
        auto sub = pasta->Subpasta(*e);
        if (!p.LerPasta(*sub, modo) && sub->Quantidade() < 2)
            return Falha{fmt::format("a pasta {} de {} não pode ser lida", sub->Caminho, p.Nome)};
        // This frees the parent folder object, so `e` must not be used afterwards.
        pasta = std::move(sub);
    }
    return pasta;
}

Resultado<EntradaLocalizada> LocalizarEntrada(TParticao& p, std::string_view caminho, ModoLeitura modo) {
    const auto [pai, nome] = DividirCaminho(caminho);
    if (nome.empty()) return Falha{"a raiz não é uma entrada de pasta"};
    auto pasta = AbrirPasta(p, pai, modo);
    if (!pasta) return pasta.falha();
    TEntrada* e = (*pasta)->Procurar(nome);
    if (!e) return Falha{fmt::format("{} não existe em {}", (*pasta)->CaminhoDe(nome), p.Nome)};
    return EntradaLocalizada{std::move(*pasta), e};
}

}  // namespace tessivar
