// One disk, one writer: an image, the loop devices over it and their partitions are one disk to
// the lock, whichever path opens it first. Needs root for the loop devices.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "disk/DispositivoArquivo.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

constexpr uint64_t kBytesImagem = 64ull << 20;

// The output of a command, without its last newline; empty when it failed.
std::string Saida(const std::string& comando) {
    FILE* f = ::popen(comando.c_str(), "r");
    if (!f) return {};
    std::string r;
    char bloco[256];
    while (size_t n = std::fread(bloco, 1, sizeof bloco, f)) r.append(bloco, n);
    if (::pclose(f) != 0) return {};
    while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
    return r;
}

// A loop device over an image, detached when the test ends.
class Loop {
  public:
    explicit Loop(const std::string& imagem) {
        for (int tentativa = 0; tentativa < 5 && caminho_.empty(); ++tentativa)
            caminho_ = Saida("losetup -P -f --show '" + imagem + "' 2>/dev/null");
    }
    ~Loop() {
        if (!caminho_.empty()) (void)std::system(("losetup -d " + caminho_ + " 2>/dev/null").c_str());
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    const std::string& Caminho() const { return caminho_; }

  private:
    std::string caminho_;
};

// A sparse image file of 64 MiB.
std::string NovaImagem(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(kBytesImagem)) != 0) std::abort();
    ::close(fd);
    return caminho;
}

// Waits for a device node that the kernel is about to make.
bool Esperar(const std::string& caminho) {
    for (int i = 0; i < 100 && !std::filesystem::exists(caminho); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(caminho);
}

class Trava : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "os dispositivos loop só podem ser criados por root";
        const std::string pasta = PastaTemporaria();
        imagem_ = NovaImagem(pasta + "/disco.img");
        outra_ = NovaImagem(pasta + "/outro.img");
        loop_ = std::make_unique<Loop>(imagem_);
        segundo_ = std::make_unique<Loop>(imagem_);
        deOutra_ = std::make_unique<Loop>(outra_);
        if (loop_->Caminho().empty() || segundo_->Caminho().empty() || deOutra_->Caminho().empty())
            GTEST_SKIP() << "losetup não criou os dispositivos loop";
        // A partition of the first loop device, made without a partition table (BLKPG).
        if (!Saida("addpart " + loop_->Caminho() + " 1 2048 20480 && echo ok").empty() &&
            Esperar(loop_->Caminho() + "p1"))
            particao_ = loop_->Caminho() + "p1";
    }

    std::string imagem_, outra_, particao_;
    std::unique_ptr<Loop> loop_, segundo_, deOutra_;
};

TEST_F(Trava, UmaImagemESeusDispositivosLoopSaoUmDisco) {
    constexpr auto RW = Acesso::LeituraEscrita;
    constexpr auto RO = Acesso::SomenteLeitura;
    struct Caso {
        std::string primeiro;
        Acesso a1;
        std::string segundo;
        Acesso a2;
        bool recusado;
    };
    const std::string loop = loop_->Caminho(), outroLoop = segundo_->Caminho(), outro = deOutra_->Caminho();
    std::vector<Caso> casos{
        {imagem_, RW, loop, RW, true}, {loop, RW, imagem_, RW, true},   {loop, RW, outroLoop, RW, true},
        {imagem_, RW, loop, RO, true}, {loop, RO, imagem_, RW, true},   {imagem_, RO, loop, RO, false},
        {outro, RW, loop, RW, false},  {imagem_, RW, outro, RW, false},
    };
    if (!particao_.empty()) {
        casos.push_back({loop, RW, particao_, RW, true});
        casos.push_back({particao_, RW, loop, RW, true});
        casos.push_back({particao_, RW, imagem_, RW, true});
        casos.push_back({imagem_, RW, particao_, RO, true});
    }
    for (const Caso& c : casos) {
        const std::string nome = c.primeiro + (c.a1 == RW ? " (rw)" : " (ro)") + " e depois " + c.segundo +
                                 (c.a2 == RW ? " (rw)" : " (ro)");
        auto primeiro = DispositivoArquivo::Abrir(c.primeiro, c.a1);
        ASSERT_TRUE(primeiro) << nome << ": " << TextoDaFalha(primeiro.falha());
        auto segundo = DispositivoArquivo::Abrir(c.segundo, c.a2);
        EXPECT_EQ(!segundo, c.recusado) << nome;
        if (!segundo) {
            EXPECT_NE(
                TextoDaFalha(segundo.falha()).find(c.segundo + ": o disco já está aberto por outro programa"),
                std::string::npos)
                << nome << ": " << TextoDaFalha(segundo.falha());
            primeiro = Falha(Codigo::Externo).Motivo("fechado");  // closing the first frees the disk
            EXPECT_TRUE(DispositivoArquivo::Abrir(c.segundo, c.a2)) << nome;
        }
    }
    if (particao_.empty())
        GTEST_SKIP() << "addpart não criou a partição do dispositivo loop; casos de partição omitidos";
}

}  // namespace

namespace {

// udev holds a shared lock on a block device for the moment it probes it (after it appears, and
// after a descriptor that wrote to it closes): opening the disk waits for it, and a holder that
// stays is another program.
TEST_F(Trava, UmaTravaBreveDoUdevEhEsperada) {
    const std::string loop = loop_->Caminho();
    const int udev = ::open(loop.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(udev, 0);
    ASSERT_EQ(::flock(udev, LOCK_SH), 0);
    std::thread soltar([udev] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::flock(udev, LOCK_UN);
    });
    auto aberto = DispositivoArquivo::Abrir(loop, Acesso::LeituraEscrita);
    soltar.join();
    EXPECT_TRUE(aberto) << TextoDaFalha(aberto.falha());
    aberto = Falha(Codigo::Externo).Motivo("fechado");

    ASSERT_EQ(::flock(udev, LOCK_SH), 0);
    auto recusado = DispositivoArquivo::Abrir(loop, Acesso::LeituraEscrita);
    ASSERT_FALSE(recusado);
    EXPECT_NE(TextoDaFalha(recusado.falha()).find("o disco já está aberto por outro programa"),
              std::string::npos)
        << TextoDaFalha(recusado.falha());
    ::close(udev);
}

// A file system of the system's, mounted from a device for as long as the object lives.
class MontagemDoSistema {
  public:
    explicit MontagemDoSistema(const std::string& dispositivo) : pasta_(PastaTemporaria()) {
        montada_ = !Saida("mkfs.ext2 -q -F " + dispositivo + " >/dev/null 2>&1 && mount " + dispositivo + " " +
                          pasta_ + " 2>/dev/null && echo ok")
                        .empty();
    }
    ~MontagemDoSistema() {
        if (montada_) (void)std::system(("umount " + pasta_ + " 2>/dev/null").c_str());
    }
    bool Montada() const { return montada_; }

  private:
    std::string pasta_;
    bool montada_ = false;
};

// The file behind a loop device, and the whole disk whose partition is mounted, are refused as the
// device itself is while the system or another program holds it; a writer holds the loop devices
// of its image, so the system cannot mount them meanwhile.
TEST_F(Trava, ArquivoDeUmLoopPresoOuMontadoEhRecusado) {
    const std::string loop = loop_->Caminho();
    const auto recusado = [](const std::string& caminho, Acesso a, const std::string& mesmo) {
        auto d = DispositivoArquivo::Abrir(caminho, a);
        ASSERT_FALSE(d) << caminho;
        EXPECT_NE(TextoDaFalha(d.falha()).find(
                      "o disco já está aberto por outro programa ou montado pelo sistema (" + mesmo +
                      " é o mesmo disco)"),
                  std::string::npos)
            << d.falha();
    };
    {
        const int outroPrograma = ::open(loop.c_str(), O_RDONLY | O_EXCL | O_CLOEXEC);
        ASSERT_GE(outroPrograma, 0);
        recusado(imagem_, Acesso::LeituraEscrita, loop);
        recusado(imagem_, Acesso::SomenteLeitura, loop);
        ::close(outroPrograma);
    }
    {
        auto escritor = DispositivoArquivo::Abrir(imagem_, Acesso::LeituraEscrita);
        ASSERT_TRUE(escritor) << escritor.falha();
        const int sistema = ::open(loop.c_str(), O_RDONLY | O_EXCL | O_CLOEXEC);
        EXPECT_LT(sistema, 0) << "o escritor deve prender o dispositivo loop da sua imagem";
        if (sistema >= 0) ::close(sistema);
    }
    {
        auto leitor = DispositivoArquivo::Abrir(imagem_, Acesso::SomenteLeitura);
        ASSERT_TRUE(leitor) << leitor.falha();
    }
    MontagemDoSistema montada(deOutra_->Caminho());
    if (!montada.Montada()) GTEST_SKIP() << "o sistema não montou um ext2 num dispositivo loop aqui";
    recusado(outra_, Acesso::LeituraEscrita, deOutra_->Caminho());
    EXPECT_FALSE(DispositivoArquivo::Abrir(deOutra_->Caminho(), Acesso::LeituraEscrita));
    if (particao_.empty()) GTEST_SKIP() << "addpart não criou a partição do dispositivo loop";
    MontagemDoSistema parte(particao_);
    ASSERT_TRUE(parte.Montada());
    EXPECT_FALSE(DispositivoArquivo::Abrir(loop, Acesso::LeituraEscrita)) << "uma partição sua está montada";
    recusado(imagem_, Acesso::LeituraEscrita, loop);
}

}  // namespace
