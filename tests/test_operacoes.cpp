// Reads and writes at an offset, truncation, moves and times, against a model of the content.
#include <gtest/gtest.h>

#include "pc/AdicaoPc.h"
#include "pfs/operacoes/OperacoesArquivo.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Inodes.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

constexpr uint64_t kZona = 8192;

class Operacoes : public ::testing::Test {
  protected:
    void SetUp() override {
        disco_ = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {k128MiB}}});
        m_ = std::make_unique<Montagem>(*disco_);
        p_ = m_->Particao("+P");
        ASSERT_NE(p_, nullptr);
        modelo_ = BytesAleatorios(3 * kZona + 100, 11);
        ASSERT_TRUE(AdicionarArquivo(*p_->Raiz(), ArquivoTemporario("f.bin", modelo_)));
        zona_ = p_->Raiz()->Procurar("f.bin")->Inode;
        sub_ = p_->Raiz()->Procurar("f.bin")->SubParticao;
    }
    // The file's whole content as a remount reads it.
    std::vector<std::byte> Conteudo() {
        Montagem outra(*disco_);
        TEntrada* e = outra.Particao("+P")->Raiz()->Procurar("f.bin");
        std::vector<std::byte> lido;
        EXPECT_TRUE(e && e->LerConteudo(lido)) << outra.relator->Todas();
        return lido;
    }
    void Gravar(uint64_t deslocamento, const std::vector<std::byte>& bytes) {
        ASSERT_TRUE(GravarArquivoEm(*p_, zona_, sub_, deslocamento, bytes)) << m_->relator->Todas();
        if (modelo_.size() < deslocamento + bytes.size()) modelo_.resize(deslocamento + bytes.size());
        std::copy(bytes.begin(), bytes.end(), modelo_.begin() + static_cast<std::ptrdiff_t>(deslocamento));
    }
    void Truncar(uint64_t tamanho) {
        ASSERT_TRUE(TruncarArquivo(*p_, zona_, sub_, tamanho)) << m_->relator->Todas();
        modelo_.resize(tamanho);
    }

    std::unique_ptr<DispositivoMemoria> disco_;
    std::unique_ptr<Montagem> m_;
    TParticao* p_ = nullptr;
    uint32_t zona_ = 0;
    uint8_t sub_ = 0;
    std::vector<std::byte> modelo_;
};

TEST_F(Operacoes, LeituraEmDeslocamentoNasBordasDasZonasEDepoisDoFim) {
    const uint64_t tamanho = modelo_.size();
    const struct {
        uint64_t deslocamento, bytes, esperado;
    } casos[] = {
        {0, 10, 10},      {kZona - 3, 10, 10},  {kZona, kZona, kZona},    {3 * kZona, 200, 100},
        {tamanho, 10, 0}, {tamanho + 5, 10, 0}, {1, 100000, tamanho - 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.deslocamento);
        std::vector<std::byte> destino(c.bytes);
        auto n = LerArquivoEm(*p_, zona_, sub_, c.deslocamento, destino);
        ASSERT_TRUE(n);
        ASSERT_EQ(*n, c.esperado);
        EXPECT_TRUE(std::equal(destino.begin(), destino.begin() + static_cast<std::ptrdiff_t>(*n),
                               modelo_.begin() + static_cast<std::ptrdiff_t>(c.deslocamento)));
    }
}

TEST_F(Operacoes, GravacaoQueCresceEQueSobrescreveOMeio) {
    Gravar(100, BytesAleatorios(9000, 12));                    // across a zone edge, unaligned
    Gravar(modelo_.size() + 1000, BytesAleatorios(5000, 13));  // past the end: a gap of zeros
    EXPECT_EQ(Conteudo(), modelo_);
    Gravar(40 * kZona, BytesAleatorios(3 * kZona, 14));  // many new zones
    EXPECT_EQ(Conteudo(), modelo_);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

TEST_F(Operacoes, TruncarParaBaixoEParaCimaNasBordasDasZonas) {
    for (uint64_t tamanho : {2 * kZona, kZona + 1, uint64_t{0}, 3 * kZona + 5000, kZona, 20 * kZona}) {
        SCOPED_TRACE(tamanho);
        Truncar(tamanho);
        EXPECT_EQ(Conteudo(), modelo_);
        EXPECT_EQ(Linhas(Verificar(*disco_)), "");
        auto inode = CarregarInode(*p_, zona_, sub_);
        ASSERT_TRUE(inode);
        EXPECT_EQ(inode->zoneCount, 1 + ZonasPara(tamanho));
    }
    const int64_t livre = p_->TamanhoLivre();
    Truncar(0);
    EXPECT_EQ(p_->TamanhoLivre() - livre, 20 * static_cast<int64_t>(kZona));
}

TEST_F(Operacoes, MoverArquivoEPastaEntrePastas) {
    ASSERT_TRUE(p_->Raiz()->CriarPasta("a") && p_->Raiz()->CriarPasta("b"));
    auto a = AbrirPasta(*p_, "/a");
    ASSERT_TRUE(a && (*a)->CriarPasta("dentro"));
    ASSERT_TRUE(MoverEntrada(*p_, "/f.bin", "/a/g.bin"));
    ASSERT_TRUE(MoverEntrada(*p_, "/a", "/b/a2"));
    // Refused: onto a taken name, a folder into itself or below it, a missing entry.
    EXPECT_FALSE(MoverEntrada(*p_, "/b", "/b/a2/dentro/b"));
    EXPECT_FALSE(MoverEntrada(*p_, "/b/a2", "/b/a2/x"));
    EXPECT_FALSE(MoverEntrada(*p_, "/b/a2/g.bin", "/b/a2"));
    EXPECT_FALSE(MoverEntrada(*p_, "/nada", "/b/nada"));
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
    Montagem outra(*disco_);
    TParticao* p = outra.Particao("+P");
    auto movida = AbrirPasta(*p, "/b/a2");
    ASSERT_TRUE(movida);
    auto b = AbrirPasta(*p, "/b");
    EXPECT_EQ((*movida)->Entrada(1).Inode, (*b)->Inode);  // its ".." names its new parent
    auto g = LocalizarEntrada(*p, "/b/a2/g.bin");
    ASSERT_TRUE(g);
    std::vector<std::byte> lido;
    ASSERT_TRUE(g->entrada->LerConteudo(lido));
    EXPECT_EQ(lido, modelo_);
    EXPECT_EQ(p->Raiz()->Procurar("f.bin"), nullptr);
    EXPECT_EQ(p->Raiz()->Procurar("a"), nullptr);
}

TEST_F(Operacoes, DefinirTempos) {
    const PfsTime m{0, 1, 2, 3, 4, 5, U16{{0xD2, 0x07}}}, c{0, 6, 7, 8, 9, 10, U16{{0xD3, 0x07}}},
        t{0, 11, 12, 13, 14, 11, U16{{0xD4, 0x07}}};
    ASSERT_TRUE(DefinirTempos(*p_, zona_, sub_, m, c, t));
    auto inode = CarregarInode(*p_, zona_, sub_);
    ASSERT_TRUE(inode);
    EXPECT_EQ(std::memcmp(&inode->modifiedTime, &m, 8), 0);
    EXPECT_EQ(std::memcmp(&inode->createdTime, &c, 8), 0);
    EXPECT_EQ(std::memcmp(&inode->thirdTime, &t, 8), 0);
}

}  // namespace
