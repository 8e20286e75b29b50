// Writes the seed corpus of the fuzz targets into a folder: the base image as it is (with each
// set of flags), the base image as sectors, and, when given, a disk image (the console-made
// sample) as sectors, one seed per partition.
#include <cstdio>
#include <fstream>
#include <string>

#include "disk/DispositivoArquivo.h"
#include "fuzz/Entrada.h"
#include "pfs/particao/TParticao.h"
#include "texto/TextosFalha.h"

using namespace tessivar;
using namespace tessivar::fuzz;

namespace {

void Gravar(const std::string& pasta, const std::string& nome, const std::vector<uint8_t>& bytes) {
    std::ofstream f(pasta + "/" + nome, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s: %zu bytes\n", nome.c_str(), bytes.size());
}

// The headers and the APA log, and the metadata of one partition.
std::vector<Janela> DaParticao(THDD& hdd, const std::vector<Janela>& todas, const TParticao& p) {
    std::vector<Janela> r;
    for (const Janela& j : todas) {
        const bool doMapa = j.tipo == Janela::Tipo::Cabecalho || j.posicao == 8 * 512;
        bool dela = false;
        for (int k = 0; k <= p.QtdSub(); ++k) {
            const auto sub = static_cast<uint8_t>(k);
            dela = dela ||
                   (j.posicao >= p.InicioPedaco(sub) && j.posicao < p.InicioPedaco(sub) + p.BytesPedaco(sub));
        }
        if (doMapa || dela) r.push_back(j);
    }
    (void)hdd;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA [IMAGEM]\n", argv[0]);
        return 2;
    }
    const std::string pasta = argv[1];
    for (const uint8_t flags :
         {uint8_t{0}, kTodasAsSomas, uint8_t(kTodasAsSomas | kComoImagem), uint8_t(kTodasAsSomas | 0x20)})
        Gravar(pasta, "base-" + std::to_string(flags), SementeBase(flags));
    auto base = ImagemBase().Copia();
    Gravar(pasta, "base-setores", SementeSetores(*base, JanelasBase(), kTodasAsSomas));
    if (argc < 3) return 0;
    RelatorMudo relator;
    THDD hdd(relator);
    if (!hdd.Abrir(argv[2], Acesso::SomenteLeitura)) {
        std::fprintf(stderr, "%s não pôde ser aberto\n", argv[2]);
        return 1;
    }
    // The image's sectors are read through a device of their own (a second read-only opening).
    auto setores = DispositivoArquivo::Abrir(argv[2], Acesso::SomenteLeitura);
    if (!setores) {
        std::fprintf(stderr, "%s não pôde ser aberto: %s\n", argv[2], TextoDaFalha(setores.falha()).c_str());
        return 1;
    }
    const auto janelas = JanelasDeMetadados(hdd, 40);
    for (int i = 0; i < hdd.Quantidade(); ++i) {
        const TParticao& p = hdd.Particao(i);
        Gravar(pasta, "console" + p.Nome(),
               SementeSetores(**setores, DaParticao(hdd, janelas, p), kTodasAsSomas));
    }
    return 0;
}
