/*
 * Copies a file or a whole folder tree from the PC into a PFS folder. AdicionarDoPc looks at the
 * path and hands it to Arquivo or to Pasta; Pasta creates or reuses the target folder and calls
 * AdicionarDoPc again for each child, so the two recurse down the tree. A failure below turns the
 * result false on the way up, while the remaining siblings are still tried.
 */
#include "pfs/EnvioPc.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"
#include "pfs/Registros.h"

namespace tessivar {

namespace fs = std::filesystem;

namespace {

bool Arquivo(TPasta& pasta, const fs::path& origem, Existente existente, const ObservadorEnvio& o) {
    std::error_code erro;
    const uint64_t bytes = fs::file_size(origem, erro);
    if (o.inicio) o.inicio(origem.filename().string(), ZonasPara(bytes) * kSetoresZona);
    const bool ok = pasta.AdicionarArquivo(origem.string(), o.passo, existente);
    // Runs after a failed add too, so a front end can pair the start with an end.
    if (o.fim) o.fim();
    return ok;
}

bool Pasta(TPasta& pasta, const fs::path& origem, Existente existente, const ObservadorEnvio& o) {
    TParticao& p = *pasta.Particao;
    std::string nome = origem.filename().string();
    if (nome.empty()) nome = origem.parent_path().filename().string();  // "dir/"
    TEntrada* destino = pasta.Procurar(nome);
    if (destino && destino->Tipo != kTipoPasta) {
        p.Relatar(
            Falha{fmt::format("{} já existe em {} de {} e não é uma pasta", nome, pasta.Caminho, p.Nome)});
        return false;
    }
    if (!destino) {
        if (!pasta.CriarPasta(nome)) return false;
        destino = pasta.Procurar(nome);
    }
    auto sub = pasta.Subpasta(*destino);
    if (!p.LerPasta(*sub)) return false;
    std::vector<fs::path> filhos;
    std::error_code erro;
    for (const auto& e : fs::directory_iterator(origem, erro)) filhos.push_back(e.path());
    if (erro) {
        p.Relatar(
            Falha{fmt::format("a pasta {} do PC não pode ser lida: {}", origem.string(), erro.message())});
        return false;
    }
    // directory_iterator gives no fixed order; sorting makes the order of adding repeatable.
    std::sort(filhos.begin(), filhos.end());
    bool ok = true;
    // The call stands to the left of && so that an earlier failure does not skip it.
    for (const auto& f : filhos) ok = AdicionarDoPc(*sub, f.string(), existente, o) && ok;
    return ok;
}

}  // namespace

bool AdicionarDoPc(TPasta& pasta, const std::string& origem, Existente existente, const ObservadorEnvio& o) {
    std::error_code erro;
    const fs::path caminho(origem);
    // A path that cannot be examined answers false to both tests and ends in the report below.
    if (fs::is_directory(caminho, erro)) return Pasta(pasta, caminho, existente, o);
    if (fs::is_regular_file(caminho, erro)) return Arquivo(pasta, caminho, existente, o);
    pasta.Particao->Relatar(Falha{fmt::format("{} não é um arquivo nem uma pasta do PC", origem)});
    return false;
}

}  // namespace tessivar
