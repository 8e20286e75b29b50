#include "ui/PlanoCopia.h"
#include "pc/NomesPc.h"

#include <algorithm>
#include <filesystem>

#include "disk/Bytes.h"
#include "disk/Relator.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Nomes.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace fs = std::filesystem;

namespace {

class Planejador {
  public:
    Planejador(PlanoSaida& plano, Relator& relator) : plano_(plano), relator_(relator) {}

    void Entrada(TPasta& pasta, TEntrada& e, const std::string& pastaPc) {
        const Resultado<std::string> caminho = CaminhoNoPc(pastaPc, e.Nome);
        if (!caminho) {
            relator_.Falhou(caminho.falha());
            return;
        }
        if (e.Tipo == kTipoArquivo || e.Tipo == kTipoLink) {
            plano_.passos.push_back({&e, *caminho});
            ++plano_.arquivos;
            if (e.Tipo == kTipoArquivo) plano_.bytes += static_cast<uint64_t>(e.Tamanho);
            return;
        }
        if (e.Tipo == kTipoPasta) Pasta(pasta, e, *caminho);
    }

  private:
    void Pasta(TPasta& pai, TEntrada& e, const std::string& destino) {
        auto sub = pai.Subpasta(e);
        if (!visitadas_.Visitar(*sub)) {
            relator_.Falhou(Falha(Codigo::PastaRevisitada).Caminho(sub->Caminho).Particao(sub->Particao->Nome()));
            return;
        }
        // A folder that cannot be read is reported by the read; what it lists is still copied.
        (void)sub->Particao->LerPasta(*sub);
        plano_.passos.push_back({nullptr, destino});
        TPasta& lida = *plano_.pastas.emplace_back(std::move(sub));
        for (int i = 2; i < lida.Quantidade(); ++i) Entrada(lida, lida.Entrada(i), destino);
    }

    PlanoSaida& plano_;
    Relator& relator_;
    PastasVisitadas visitadas_;
};

bool MesmoArquivo(const fs::path& a, const std::string& disco) {
    std::error_code erro;
    return !disco.empty() && fs::equivalent(a, disco, erro);
}

void Percorrer(const fs::path& origem, const std::string& disco, PlanoEntrada& plano) {
    std::error_code erro;
    const auto estado = fs::symlink_status(origem, erro);
    if (erro) return;
    if (fs::is_regular_file(estado)) {
        const uint64_t bytes = fs::file_size(origem, erro);
        if (erro) return;
        if (plano.discoAberto.empty() && MesmoArquivo(origem, disco)) plano.discoAberto = origem.string();
        std::string nome = origem.filename().string();
        plano.arquivos.push_back({std::move(nome), bytes});
        plano.bytes += bytes;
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

PlanoSaida PlanejarSaida(TPasta& origem, const std::vector<TEntrada*>& entradas, const std::string& pastaPc,
                         Relator& relator) {
    PlanoSaida plano;
    Planejador planejador(plano, relator);
    for (TEntrada* e : entradas) planejador.Entrada(origem, *e, pastaPc);
    return plano;
}

namespace {

uint64_t Contar(TPasta& pai, const TEntrada& e, PastasVisitadas& visitadas) {
    auto sub = pai.Subpasta(e);
    if (!visitadas.Visitar(*sub) || !sub->Particao->LerPasta(*sub, ModoLeitura::NomesETipos)) return 0;
    uint64_t n = 0;
    for (int i = 2; i < sub->Quantidade(); ++i) {
        const TEntrada& filho = sub->Entrada(i);
        ++n;
        if (filho.Tipo == kTipoPasta) n += Contar(*sub, filho, visitadas);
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
