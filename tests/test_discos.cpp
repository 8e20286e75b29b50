// The drive list over a fake sysfs and /dev tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"
#include "texto/Discos.h"
#include "texto/Numero.h"

using namespace tessivar;
namespace fs = std::filesystem;

namespace {

void Dispositivo(const fs::path& raiz, const std::string& nome, uint64_t setores, bool noDev) {
    fs::create_directories(raiz / "sys" / nome);
    std::ofstream(raiz / "sys" / nome / "size") << setores << "\n";
    if (noDev) std::ofstream(raiz / "dev" / nome) << "x";
}

TEST(Discos, DiscosInteirosEmOrdemDeNomeNumeradosPelaPosicao) {
    const fs::path raiz = teste::PastaTemporaria();
    fs::create_directories(raiz / "dev");
    Dispositivo(raiz, "sdb", 156301488, true);  // 74.53 GiB
    Dispositivo(raiz, "sda", 2097152, true);    // 1 GiB
    Dispositivo(raiz, "loop0", 2097152, true);  // never listed
    Dispositivo(raiz, "dm-0", 2097152, true);
    Dispositivo(raiz, "sda1", 2097152, true);
    Dispositivo(raiz, "nvme0n1", 4194304, false);  // cannot be opened: left out, keeps its number
    Dispositivo(raiz, "vda", 2000000000, true);
    DefinirSeparadores({".", ","});
    const auto discos = THDD::Discos({(raiz / "sys").string(), (raiz / "dev").string()});
    ASSERT_EQ(discos.size(), 3u);
    EXPECT_EQ(LinhaDoDisco(discos[0]), "HDD 1 - (1GB)");
    EXPECT_EQ(discos[0].caminho, (raiz / "dev" / "sda").string());
    EXPECT_EQ(LinhaDoDisco(discos[1]), "HDD 2 - (75GB)");
    EXPECT_EQ(LinhaDoDisco(discos[2]), "HDD 3 - (954GB)");
    EXPECT_EQ(discos[2].numero, 3);
}

TEST(Discos, NoMaximoDezNumeros) {
    const fs::path raiz = teste::PastaTemporaria();
    fs::create_directories(raiz / "dev");
    for (char c = 'a'; c <= 'l'; ++c) Dispositivo(raiz, std::string("sd") + c, 2097152, true);
    const auto discos = THDD::Discos({(raiz / "sys").string(), (raiz / "dev").string()});
    ASSERT_EQ(discos.size(), 10u);
    EXPECT_EQ(discos.back().numero, 9);
    EXPECT_EQ(discos.back().caminho, (raiz / "dev" / "sdj").string());
}

}  // namespace
