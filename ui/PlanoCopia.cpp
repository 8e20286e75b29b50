/*
 * Works out the size of a copy before it starts. PlanejarEntrada walks PC paths depth first
 * through Percorrer, which adds files, bytes and an estimate of disk space to one shared plan.
 * ItensAbaixo counts entries below a PS2 folder, with a set of visited folders shared by the whole
 * recursion.
 */
#include "ui/PlanoCopia.h"

#include <algorithm>
#include <filesystem>

#include "disk/Bytes.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"

namespace tessivar::ui {

namespace fs = std::filesystem;

namespace {

// Compares the files themselves, not their paths, so the open disk is recognised under another
// name. An error counts as different.
bool MesmoArquivo(const fs::path& a, const std::string& disco) {
    std::error_code erro;
    return !disco.empty() && fs::equivalent(a, disco, erro);
}

void Percorrer(const fs::path& origem, const std::string& disco, PlanoEntrada& plano) {
    std::error_code erro;
    // Does not follow links, so a link to a parent folder cannot make the walk endless.
    const auto estado = fs::symlink_status(origem, erro);
    if (erro) return;
    if (fs::is_regular_file(estado)) {
        const uint64_t bytes = fs::file_size(origem, erro);
        if (erro) return;
        if (plano.discoAberto.empty() && MesmoArquivo(origem, disco)) plano.discoAberto = origem.string();
        std::string nome = origem.filename().string();
        plano.arquivos.push_back({std::move(nome), bytes});
        plano.bytes += bytes;
        // Rounds up to whole zones and adds one: kBytesZona + 1 bytes take 2 + 1 = 3 zones, an
        // empty file 0 + 1 = 1.
        plano.bytesNoDisco += ((bytes + kBytesZona - 1) / kBytesZona + 1) * kBytesZona;
        return;
    }
    if (!fs::is_directory(estado)) return;
    plano.bytesNoDisco += 2 * kBytesZona;
    std::vector<fs::path> filhos;
    for (const auto& e : fs::directory_iterator(origem, erro)) filhos.push_back(e.path());
    std::sort(filhos.begin(), filhos.end());
    for (const auto& f : filhos) Percorrer(f, disco, plano);
}

}  // namespace

namespace {

// A folder already visited or unreadable gives 0, but its own entry was counted by the level
// above. The starting folder is not counted.
uint64_t Contar(TPasta& pai, const TEntrada& e, PastasVisitadas& visitadas) {
    auto sub = pai.Subpasta(e);
    if (!visitadas.Visitar(*sub) || !sub->Particao->LerPasta(*sub, ModoLeitura::NomesETipos)) return 0;
    uint64_t n = 0;
    for (const TEntrada& filho : sub->Filhas()) {
        ++n;
        if (filho.Tipo == TipoEntrada::Pasta) n += Contar(*sub, filho, visitadas);
    }
    return n;
}

}  // namespace

uint64_t ItensAbaixo(TPasta& pai, const TEntrada& pasta) {
    PastasVisitadas visitadas;
    return Contar(pai, pasta, visitadas);
}

PlanoEntrada PlanejarEntrada(const std::vector<std::string>& caminhos, const std::string& disco) {
    PlanoEntrada plano;
    for (const std::string& c : caminhos) Percorrer(fs::path(c), disco, plano);
    return plano;
}

}  // namespace tessivar::ui
