// Files open for changes over many calls, and moves that replace an entry: what the disk holds
// before the changes are kept, after, and when they are dropped.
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

class Aberto : public ::testing::Test {
  protected:
    void SetUp() override {
        disco_ = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {k128MiB}}});
        m_ = std::make_unique<Montagem>(*disco_);
        p_ = m_->Particao("+P");
        ASSERT_NE(p_, nullptr);
        antigo_ = BytesAleatorios(5 * kZona + 300, 3);
        ASSERT_TRUE(AdicionarArquivo(*p_->Raiz(), ArquivoTemporario("antigo.bin", antigo_)));
    }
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
        const RegistroPasta r = Raiz().Procurar("antigo.bin")->reg;
        auto f = ArquivoAberto::Abrir(*p_, r.inode, r.sub);
        EXPECT_TRUE(f);
        return f ? std::move(*f) : nullptr;
    }

    std::unique_ptr<DispositivoMemoria> disco_;
    std::unique_ptr<Montagem> m_;
    TParticao* p_ = nullptr;
    std::vector<std::byte> antigo_;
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
    EXPECT_EQ(Lido("/antigo.bin"), antigo_);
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
        EXPECT_EQ(Lido("/antigo.bin"), antigo_);
        f->Descartar();
    }
    EXPECT_EQ(p_->TamanhoLivre(), livre);
    EXPECT_EQ(Lido("/antigo.bin"), antigo_);
    auto f = Antigo();
    ASSERT_TRUE(f->Truncar(0));
    ASSERT_TRUE(f->Gravar(0, novo));
    ASSERT_TRUE(f->Guardar());
    EXPECT_EQ(Lido("/antigo.bin"), novo);
    EXPECT_EQ(p_->TamanhoLivre() - livre, static_cast<int64_t>((ZonasPara(antigo_.size()) - 3) * kZona));
    EXPECT_EQ(Linhas(Verificar(*disco_)), "");
}

// Growth the partition cannot hold is refused with nothing taken, and the file goes on.
TEST_F(Aberto, SemEspacoNadaETomadoEOArquivoContinua) {
    auto f = Antigo();
    const int64_t livre = p_->TamanhoLivre();
    auto grande = f->Gravar(antigo_.size(), std::vector<std::byte>(static_cast<size_t>(livre) + kZona));
    ASSERT_FALSE(grande);
    EXPECT_EQ(grande.falha().ClasseDaFalha(), Classe::SemEspaco);
    EXPECT_EQ(p_->TamanhoLivre(), livre);
    const auto mais = BytesAleatorios(100, 7);
    ASSERT_TRUE(f->Gravar(antigo_.size(), mais));
    ASSERT_TRUE(f->Guardar());
    auto esperado = antigo_;
    esperado.insert(esperado.end(), mais.begin(), mais.end());
    EXPECT_EQ(Lido("/antigo.bin"), esperado);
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
    EXPECT_EQ(p_->TamanhoLivre() - livre, static_cast<int64_t>((ZonasPara(antigo_.size()) - 3) * kZona));
    auto esperado = antigo_;
    esperado.resize(2 * kZona + 1);
    EXPECT_EQ(Lido("/antigo.bin"), esperado);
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
        {"pasta sobre arquivo", "vazia", "antigo.bin", false},
        {"arquivo sobre arquivo", "outro.bin", "antigo.bin", true},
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
    EXPECT_EQ(Lido("/antigo.bin"), outro);
    EXPECT_FALSE(Lido("/outro.bin"));
    EXPECT_TRUE(LocalizarEntrada(*p_, "/vazia/y"));
    EXPECT_FALSE(MoverRegistro(*p_, Raiz(), "cheia", Raiz(), "antigo.bin", Existente::Recusar));
}

}  // namespace
