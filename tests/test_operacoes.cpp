// Reads and writes at an offset, truncation, moves and times, against a model of the content; files
// open over many changes.
#include <gtest/gtest.h>

#include "pc/AdicaoPc.h"
#include "pfs/operacoes/ArquivoAberto.h"
#include "pfs/operacoes/OperacoesArquivo.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/PastaMontada.h"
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
    // A read is cut at the end of the content: at 3 * kZona only 100 of the 200 bytes asked for
    // exist. Starting at the end or beyond it is a success with 0 bytes, not a failure.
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
    // The content ended at 30676, so everything from there to 327680 must read as zeros.
    Gravar(40 * kZona, BytesAleatorios(3 * kZona, 14));  // many new zones
    EXPECT_EQ(Conteudo(), modelo_);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

TEST_F(Operacoes, TruncarParaBaixoEParaCimaNasBordasDasZonas) {
    // Each size starts from the one before. Growing from 0 to 29576 must give zeros, not the bytes
    // that were cut off earlier. The 0 is typed because a braced list in a range-for needs one
    // element type.
    for (uint64_t tamanho : {2 * kZona, kZona + 1, uint64_t{0}, 3 * kZona + 5000, kZona, 20 * kZona}) {
        SCOPED_TRACE(tamanho);
        Truncar(tamanho);
        EXPECT_EQ(Conteudo(), modelo_);
        EXPECT_EQ(Linhas(Verificar(*disco_)), "");
        auto inode = CarregarInode(*p_, zona_, sub_);
        ASSERT_TRUE(inode);
        // The inode counts one zone more than the data needs, so an empty file still has 1 and
        // kZona + 1 bytes give 3.
        EXPECT_EQ(inode->zoneCount, 1 + ZonasPara(tamanho));
    }
    const int64_t livre = p_->TamanhoLivre();
    // The loop left the file at 20 zones; cutting it to nothing must give back exactly those,
    // 163840 bytes, and not the one zone still counted.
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
    // The three times share no value in their middle fields, so storing one in the place of
    // another fails the comparison.
    const PfsTime m{0, 1, 2, 3, 4, 5, U16{{0xD2, 0x07}}}, c{0, 6, 7, 8, 9, 10, U16{{0xD3, 0x07}}},
        t{0, 11, 12, 13, 14, 11, U16{{0xD4, 0x07}}};
    ASSERT_TRUE(DefinirTempos(*p_, zona_, sub_, m, c, t));
    auto inode = CarregarInode(*p_, zona_, sub_);
    ASSERT_TRUE(inode);
    EXPECT_EQ(std::memcmp(&inode->modifiedTime, &m, 8), 0);
    EXPECT_EQ(std::memcmp(&inode->createdTime, &c, 8), 0);
    EXPECT_EQ(std::memcmp(&inode->thirdTime, &t, 8), 0);
}

// Files open for changes over many calls, and moves that replace an entry: what the disk holds
// before the changes are kept, after, and when they are dropped.
class Aberto : public Operacoes {
  protected:
    PastaMontada& Raiz() {
        auto m = PastaMontadaEm(*p_, "/");
        EXPECT_TRUE(m);
        return *m->pasta;
    }
    // An entry's content as a fresh mount of the disk reads it; empty when it is not there.
    std::optional<std::vector<std::byte>> Lido(const std::string& caminho) {
        Montagem outra(*disco_);
        auto e = LocalizarEntrada(*outra.Particao("+P"), caminho);
        if (!e) return std::nullopt;
        std::vector<std::byte> lido;
        EXPECT_TRUE(e->entrada->LerConteudo(lido)) << outra.relator->Todas();
        return lido;
    }
    std::unique_ptr<ArquivoAberto> Antigo() {
        const RegistroPasta r = Raiz().Procurar("f.bin")->reg;
        auto f = ArquivoAberto::Abrir(*p_, r.inode, r.sub);
        EXPECT_TRUE(f);
        return f ? std::move(*f) : nullptr;
    }
};

// A new file written in unaligned pieces is on no disk until it is kept; the zones it took are
// handed to nothing else meanwhile (a file added then lands elsewhere), and both read back whole.
TEST_F(Aberto, ArquivoNovoSoApareceAoSerGuardadoESuasZonasNaoVaoParaOutro) {
    const auto conteudo = BytesAleatorios(3 * kZona + 777, 4);
    auto f = ArquivoAberto::Criar(*p_);
    ASSERT_TRUE(f);
    for (uint64_t feito = 0; feito < conteudo.size(); feito += 5000) {
        const auto pedaco =
            std::span(conteudo).subspan(feito, std::min<uint64_t>(5000, conteudo.size() - feito));
        ASSERT_TRUE((*f)->Gravar(feito, pedaco));
    }
    std::vector<std::byte> lido(conteudo.size() + 10);
    auto n = (*f)->Ler(0, lido);
    ASSERT_TRUE(n);
    lido.resize(*n);
    EXPECT_EQ(lido, conteudo);
    // Not named, not marked: the disk is what it was.
    EXPECT_FALSE(Lido("/novo.bin"));
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
    const auto outro = BytesAleatorios(4 * kZona, 5);
    ASSERT_TRUE(AdicionarArquivo(*p_->Raiz(), ArquivoTemporario("outro.bin", outro)));
    ASSERT_TRUE((*f)->Guardar(Raiz(), "novo.bin")) << m_->relator->Todas();
    EXPECT_EQ(Lido("/novo.bin"), conteudo);
    EXPECT_EQ(Lido("/outro.bin"), outro);
    EXPECT_EQ(Lido("/f.bin"), modelo_);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
    auto inode = CarregarInode(*p_, (*f)->Zona(), (*f)->Sub());
    ASSERT_TRUE(inode);
    EXPECT_EQ(inode->zoneCount, 1 + ZonasPara(conteudo.size()));
}

// Emptied and written anew (a copy over a file), the old content stays until the change is kept;
// dropped, nothing of it reaches the disk and the zones taken are free again.
TEST_F(Aberto, ConteudoSubstituidoSoAoGuardarEDescartadoSemRastro) {
    const int64_t livre = p_->TamanhoLivre();
    const auto novo = BytesAleatorios(2 * kZona + 5, 6);
    {
        auto f = Antigo();
        ASSERT_TRUE(f->Truncar(0));
        ASSERT_TRUE(f->Gravar(0, novo));
        EXPECT_EQ(Lido("/f.bin"), modelo_);
        f->Descartar();
    }
    EXPECT_EQ(p_->TamanhoLivre(), livre);
    EXPECT_EQ(Lido("/f.bin"), modelo_);
    auto f = Antigo();
    ASSERT_TRUE(f->Truncar(0));
    ASSERT_TRUE(f->Gravar(0, novo));
    ASSERT_TRUE(f->Guardar());
    EXPECT_EQ(Lido("/f.bin"), novo);
    EXPECT_EQ(p_->TamanhoLivre() - livre, static_cast<int64_t>((ZonasPara(modelo_.size()) - 3) * kZona));
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// Growth the partition cannot hold is refused with nothing taken, and the file goes on.
TEST_F(Aberto, SemEspacoNadaETomadoEOArquivoContinua) {
    auto f = Antigo();
    const int64_t livre = p_->TamanhoLivre();
    auto grande = f->Gravar(modelo_.size(), std::vector<std::byte>(static_cast<size_t>(livre) + kZona));
    ASSERT_FALSE(grande);
    EXPECT_EQ(grande.falha().ClasseDaFalha(), Classe::SemEspaco);
    EXPECT_EQ(p_->TamanhoLivre(), livre);
    const auto mais = BytesAleatorios(100, 7);
    ASSERT_TRUE(f->Gravar(modelo_.size(), mais));
    ASSERT_TRUE(f->Guardar());
    auto esperado = modelo_;
    esperado.insert(esperado.end(), mais.begin(), mais.end());
    EXPECT_EQ(Lido("/f.bin"), esperado);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// Zones taken by a growth and given up by a truncation before the change is kept are handed back
// at once, and the zones of the kept content only once the inode no longer names them.
TEST_F(Aberto, TruncarDepoisDeCrescerDevolveAsZonasTomadas) {
    auto f = Antigo();
    const int64_t livre = p_->TamanhoLivre();
    ASSERT_TRUE(f->Gravar(20 * kZona, BytesAleatorios(10, 8)));
    ASSERT_TRUE(f->Truncar(2 * kZona + 1));
    // The zones past the third are the disk inode's until it is kept: still not free.
    EXPECT_EQ(p_->TamanhoLivre(), livre);
    ASSERT_TRUE(f->Guardar());
    EXPECT_EQ(p_->TamanhoLivre() - livre, static_cast<int64_t>((ZonasPara(modelo_.size()) - 3) * kZona));
    auto esperado = modelo_;
    esperado.resize(2 * kZona + 1);
    EXPECT_EQ(Lido("/f.bin"), esperado);
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

struct CasoMover {
    const char* nome;
    const char* origem;
    const char* destino;
    bool ok;
};

// A move onto a taken name, when asked to replace it: a file over a file, a folder over an empty
// folder; refused over a folder that holds something and between kinds.
TEST_F(Aberto, MoverSubstituindo) {
    const auto outro = BytesAleatorios(3 * kZona, 9);
    ASSERT_TRUE(AdicionarArquivo(*p_->Raiz(), ArquivoTemporario("outro.bin", outro)));
    ASSERT_TRUE(p_->Raiz()->CriarPasta("vazia") && p_->Raiz()->CriarPasta("cheia") &&
                p_->Raiz()->CriarPasta("b"));
    auto cheia = AbrirPasta(*p_, "/cheia");
    ASSERT_TRUE(cheia && (*cheia)->CriarPasta("x"));
    auto b = AbrirPasta(*p_, "/b");
    ASSERT_TRUE(b && (*b)->CriarPasta("y"));
    const CasoMover casos[] = {
        {"pasta sobre pasta não vazia", "b", "cheia", false},
        {"arquivo sobre pasta", "outro.bin", "vazia", false},
        {"pasta sobre arquivo", "vazia", "f.bin", false},
        {"arquivo sobre arquivo", "outro.bin", "f.bin", true},
        {"pasta sobre pasta vazia", "b", "vazia", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int64_t livre = p_->TamanhoLivre();
        const Status s = MoverRegistro(*p_, Raiz(), c.origem, Raiz(), c.destino, Existente::Substituir);
        EXPECT_EQ(static_cast<bool>(s), c.ok);
        EXPECT_EQ(p_->TamanhoLivre() > livre, c.ok);
        EXPECT_EQ(Linhas(Verificar(*disco_)), "");
    }
    EXPECT_EQ(Lido("/f.bin"), outro);
    EXPECT_FALSE(Lido("/outro.bin"));
    EXPECT_TRUE(LocalizarEntrada(*p_, "/vazia/y"));
    EXPECT_FALSE(MoverRegistro(*p_, Raiz(), "cheia", Raiz(), "f.bin", Existente::Recusar));
}

}  // namespace
