// What a read costs on the medium under a file: rotational or not, as sysfs says for the disk or
// the disk a partition belongs to, and which bytes are in the page cache.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "disk/CustoLeitura.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
namespace fs = std::filesystem;

namespace {

struct CasoRotacional {
    const char* disco;  // queue/rotational of the disk 8:0, or null for none
    bool particao;      // asked for the partition 8:1, which has no queue of its own
    bool esperado;
};

class Rotacional : public ::testing::TestWithParam<CasoRotacional> {};

TEST_P(Rotacional, PeloDiscoOuPeloDiscoDaParticao) {
    const CasoRotacional& c = GetParam();
    const fs::path raiz = teste::PastaTemporaria();
    const fs::path disco = raiz / "devices/sda";
    fs::create_directories(disco / "queue");
    fs::create_directories(disco / "sda1");
    fs::create_directories(raiz / "dev/block");
    if (c.disco) std::ofstream(disco / "queue/rotational") << c.disco << "\n";
    fs::create_directory_symlink(disco, raiz / "dev/block/8:0");
    fs::create_directory_symlink(disco / "sda1", raiz / "dev/block/8:1");
    EXPECT_EQ(BlocoRotacional(makedev(8, c.particao ? 1 : 0), raiz.c_str()), c.esperado);
    fs::remove_all(raiz);
}

INSTANTIATE_TEST_SUITE_P(Casos, Rotacional,
                         ::testing::Values(CasoRotacional{"0", false, false},
                                           CasoRotacional{"1", false, true}, CasoRotacional{"0", true, false},
                                           CasoRotacional{"1", true, true},
                                           CasoRotacional{nullptr, false, true},
                                           CasoRotacional{nullptr, true, true}));

TEST(CustoLeitura, SoOQueFoiLidoEstaEmCache) {
    const fs::path pasta = teste::PastaTemporaria();
    const fs::path arquivo = pasta / "imagem.img";
    {
        std::ofstream f(arquivo, std::ios::binary);
        std::vector<char> mib(1 << 20, 'x');
        for (int i = 0; i < 8; ++i) f.write(mib.data(), static_cast<std::streamsize>(mib.size()));
    }
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fdatasync(fd), 0);
    ASSERT_EQ(::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED), 0);
    CustoLeitura custo(fd, 8u << 20);
    EXPECT_FALSE(custo.EmCache(1 << 20, 64 << 10));
    std::vector<char> b(64 << 10);
    ASSERT_EQ(::pread(fd, b.data(), b.size(), 1 << 20), static_cast<ssize_t>(b.size()));
    EXPECT_TRUE(custo.EmCache(1 << 20, 64 << 10));
    EXPECT_TRUE(custo.EmCache((1 << 20) + 4096, 512));
    // Read-ahead may bring a little more with a read; nothing came from megabytes beyond it.
    EXPECT_FALSE(custo.EmCache(6 << 20, 64 << 10));
    // A cached range is never worth crossing; outside the file nothing is cached.
    EXPECT_FALSE(custo.AtravessarCompensa(1 << 20, 64 << 10));
    EXPECT_FALSE(custo.EmCache(9 << 20, 512));
    ::close(fd);
    fs::remove_all(pasta);
}

}  // namespace
