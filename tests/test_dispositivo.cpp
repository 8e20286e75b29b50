// The disk object's sector I/O on image files and in memory, opening rules and fault injection.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "disk/DispositivoArquivo.h"
#include "disk/DispositivoFalho.h"
#include "disk/DispositivoMemoria.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// The partition length is in sectors, hence the factor 512; the disk is twice as long as its one
// partition. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::string ImagemComMapa() {
    auto d = DiscoComMapa(uint64_t{k128MiB} * 512 * 2, {{"+A", k128MiB, {}}});
    const std::string caminho = PastaTemporaria() + "/disco.img";
    EXPECT_TRUE(d->SalvarEm(caminho));
    return caminho;
}

TEST(THDD, ImagemEhImagemDoTamanhoDoArquivo) {
    RelatorGravador r;
    THDD hdd(r);
    ASSERT_TRUE(hdd.Abrir(ImagemComMapa()));
    EXPECT_TRUE(hdd.EhImagem());
    EXPECT_EQ(hdd.Tamanho(), uint64_t{k128MiB} * 512 * 2);
    ASSERT_EQ(hdd.Quantidade(), 1);
    EXPECT_EQ(hdd.Particao(0).Nome(), "+A");
}

// Opening must not create the file, must leave the object closed and must report the failure
// through the reporter it was given.
TEST(THDD, CaminhoInexistenteFalhaSemCriarArquivo) {
    RelatorGravador r;
    THDD hdd(r);
    const std::string caminho = PastaTemporaria() + "/nao-existe.img";
    EXPECT_FALSE(hdd.Abrir(caminho));
    EXPECT_FALSE(hdd.Aberto());
    EXPECT_TRUE(r.Contem("Falha no acesso ao dispositivo !"));
    EXPECT_FALSE(std::filesystem::exists(caminho));
    // After a failed open the object can open again.
    EXPECT_TRUE(hdd.Abrir(ImagemComMapa()));
}

// A second open on the same object throws instead of returning a failure, and the disk opened
// first stays open.
TEST(THDD, SegundoAbrirLevantaExcecaoEMantemOPrimeiro) {
    THDD hdd;
    const std::string caminho = ImagemComMapa();
    ASSERT_TRUE(hdd.Abrir(caminho));
    try {
        (void)hdd.Abrir(caminho);
        FAIL() << "sem exceção";
    } catch (const ErroProcesso& e) {
        EXPECT_EQ(e.falha.codigo, Codigo::DispositivoJaAberto);
        EXPECT_EQ(TextoDaFalha(e.falha, Idioma::Portugues), "Dispositivo já está aberto !");
    }
    EXPECT_TRUE(hdd.Aberto());
    hdd.Fechar();
    // Closing twice is allowed; the second call has nothing left to do.
    hdd.Fechar();
    EXPECT_FALSE(hdd.Aberto());
    EXPECT_EQ(hdd.Quantidade(), 1);  // the list survives a close
}

// The lock belongs to the opened disk, not to the process: a second object here is refused just
// like another program, even for reading only, until the first one closes.
TEST(THDD, OutraInstanciaNaoAbreOMesmoDisco) {
    const std::string caminho = ImagemComMapa();
    RelatorGravador r1, r2, r3;
    THDD primeiro(r1), segundo(r2), leitor(r3);
    ASSERT_TRUE(primeiro.Abrir(caminho));
    EXPECT_FALSE(segundo.Abrir(caminho));
    EXPECT_TRUE(r2.Contem("o disco já está aberto por outro programa"));
    EXPECT_FALSE(leitor.Abrir(caminho, Acesso::SomenteLeitura));
    primeiro.Fechar();
    EXPECT_TRUE(segundo.Abrir(caminho));
}

TEST(THDD, SomenteLeituraRecusaGravacoes) {
    RelatorGravador r;
    THDD hdd(r);
    ASSERT_TRUE(hdd.Abrir(ImagemComMapa(), Acesso::SomenteLeitura));
    // A whole sector at offset 0 is a valid transfer, so only the access mode can be the reason
    // for the refusal.
    std::vector<std::byte> setor(512);
    EXPECT_FALSE(hdd.GravarSetores(0, setor));
}

TEST(Dispositivo, TransferenciaForaDoDiscoOuDesalinhadaEhErro) {
    DispositivoMemoria d(4096);
    std::vector<std::byte> b(1024);
    // 3072 + 1024 is exactly 4096, so a transfer that ends on the last byte is accepted.
    EXPECT_TRUE(d.LerSetores(3072, b));
    EXPECT_FALSE(d.LerSetores(3584, b));  // would cross the end
    EXPECT_FALSE(d.LerSetores(8192, std::span(b).first(512)));
    EXPECT_FALSE(d.GravarSetores(100, std::span(b).first(512)));
    EXPECT_FALSE(d.GravarSetores(0, std::span(b).first(100)));
    // The offset is 2^64 - 512, a multiple of 512, and adding the length wraps to 0. A range check
    // that simply compared the sum with the disk size would let it through.
    EXPECT_FALSE(d.LerSetores(UINT64_MAX - 511, std::span(b).first(512)));
}

// Each block wraps the same base in a new faulty device, whose counts start afresh, and writes at
// offsets not used before. A zero read from the base therefore means that the write never arrived.
TEST(Dispositivo, FalhoFalhaAGravacaoKOuCortaAsSeguintes) {
    DispositivoMemoria base(1 << 16);
    std::vector<std::byte> um(512, std::byte{1}), lido(512);
    {
        DispositivoFalho f(base);
        // Only the second write fails, with an error and without touching the base; the third goes
        // through again.
        f.FalharGravacao(2);
        EXPECT_TRUE(f.GravarSetores(0, um));
        EXPECT_FALSE(f.GravarSetores(512, um));
        EXPECT_TRUE(f.GravarSetores(1024, um));
        ASSERT_TRUE(base.LerSetores(512, lido));
        EXPECT_EQ(lido[0], std::byte{0});
        ASSERT_TRUE(base.LerSetores(1024, lido));
        EXPECT_EQ(lido[0], std::byte{1});
    }
    {
        DispositivoFalho f(base);
        f.CortarAposGravacao(1);
        EXPECT_TRUE(f.GravarSetores(2048, um));
        EXPECT_TRUE(f.GravarSetores(2560, um));  // reported done, but lost
        ASSERT_TRUE(base.LerSetores(2560, lido));
        EXPECT_EQ(lido[0], std::byte{0});
        // The caller saw every write succeed, so this is how a test learns that the cut took
        // place.
        EXPECT_TRUE(f.Cortou());
    }
    {
        DispositivoFalho f(base);
        // Here the cut counts flushes, not writes: what was written before the first flush reaches
        // the base, and what comes after it is lost.
        f.CortarAposDescarga(1);
        EXPECT_TRUE(f.GravarSetores(3072, um));
        EXPECT_TRUE(f.Descarregar());
        EXPECT_TRUE(f.GravarSetores(3584, um));
        ASSERT_TRUE(base.LerSetores(3072, lido));
        EXPECT_EQ(lido[0], std::byte{1});
        ASSERT_TRUE(base.LerSetores(3584, lido));
        EXPECT_EQ(lido[0], std::byte{0});
    }
}

}  // namespace

// The kernel's copy from an image file: the bytes asked for, at the destination's offset, a tail
// that is not whole sectors included; a destination it cannot copy into (a pipe) is left to the
// caller with nothing copied; a range past the disk is refused. (A PC disk that fills up during
// the copy is the command line's test: the failure names the write.)
TEST(Dispositivo, CopiaDoKernelDeUmaImagem) {
    const std::string pasta = PastaTemporaria();
    const std::string imagem = pasta + "/imagem.img";
    const auto bytes = BytesAleatorios(3 << 20, 5);
    {
        std::ofstream f(imagem, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto d = DispositivoArquivo::Abrir(imagem, Acesso::SomenteLeitura);
    ASSERT_TRUE(d);
    const std::string saida = pasta + "/saida.bin";
    const int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // These two bytes move the descriptor's position to 2; the copy has to continue from there and
    // leave them in place.
    ASSERT_EQ(::write(fd, "ab", 2), 2);
    // The length is 1048676 bytes, or 2048 sectors and 100 bytes more, read from the image's
    // second sector on.
    auto copiado = (*d)->CopiarParaArquivo(512, (1 << 20) + 100, fd);
    ASSERT_TRUE(copiado) << copiado.falha();
    EXPECT_EQ(*copiado, (1u << 20) + 100);
    ::close(fd);
    const auto lido = LerArquivo(saida);
    ASSERT_EQ(lido.size(), 2u + (1 << 20) + 100);
    EXPECT_TRUE(std::equal(lido.begin() + 2, lido.end(), bytes.begin() + 512));

    int cano[2];
    ASSERT_EQ(::pipe(cano), 0);
    ::fcntl(cano[1], F_SETFL, O_NONBLOCK);
    // Success with a count of 0 is the sign that the caller must copy the bytes itself; a failure
    // would mean that the read or the write went wrong.
    auto paraCano = (*d)->CopiarParaArquivo(0, 4096, cano[1]);
    ASSERT_TRUE(paraCano) << paraCano.falha();
    EXPECT_EQ(*paraCano, 0u);
    char um;
    ::fcntl(cano[0], F_SETFL, O_NONBLOCK);
    // The write end is still open, so a blocking read would wait forever; the nonblocking one
    // returns -1 when the pipe is empty.
    EXPECT_EQ(::read(cano[0], &um, 1), -1);  // nothing reached the pipe
    ::close(cano[0]);
    ::close(cano[1]);

    const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // 3 << 20 is the image's exact size, so the range starts right at its end. That is a failure,
    // not a copy of 0 bytes, which would send the caller to its own copy.
    EXPECT_FALSE((*d)->CopiarParaArquivo(3 << 20, 512, nulo));
    ::close(nulo);
}
