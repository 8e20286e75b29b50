// Faults in the core that the fuzz targets found, or that came to light while writing them: each
// with a disk that has exactly the damage that showed it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "checker/Verificador.h"
#include "fuzz/Alvos.h"
#include "pc/AdicaoPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/registros/Inodes.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

std::set<Regra> Regras(Dispositivo& d) {
    Montagem m(d, Midia::Imagem, Acesso::SomenteLeitura);
    std::set<Regra> r;
    for (const Problema& p : VerificarDisco(*m.hdd).problemas) r.insert(p.regra);
    return r;
}

// Found by fuzz_abrir: for a size near 2^64 the count of zones it needs wrapped around to 0, so the
// file was read as if its one zone held it.
TEST(Regressoes, TamanhoPertoDe2a64NaoEhLido) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    uint32_t zona = 0;
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("um.bin", BytesAleatorios(100, 1))));
        zona = p->Raiz()->Procurar("um.bin")->Inode;
        auto i = CarregarInode(*p, zona, 0);
        ASSERT_TRUE(i);
        i->size = UINT64_MAX - 829;
        ASSERT_TRUE(SalvarInode(*p, *i));
    }
    EXPECT_EQ(Regras(*d), std::set<Regra>{Regra::InodeTamanho});
    Montagem m(*d, Midia::Imagem, Acesso::SomenteLeitura);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    auto i = CarregarInode(*p, zona, 0);
    ASSERT_TRUE(i);
    EXPECT_FALSE(LerSegmentos(*p, *i));
    std::vector<std::byte> conteudo;
    EXPECT_FALSE(p->Raiz()->Procurar("um.bin")->LerConteudo(conteudo));
    EXPECT_TRUE(conteudo.empty());
}

// Deleting a folder with everything below it followed a record that names a folder above it
// without end (until memory ran out). The delete is refused, with nothing deleted.
TEST(Regressoes, ExcluirUmaPastaQueEstaDentroDeSiMesma) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->Raiz()->CriarPasta("a"));
        auto a = AbrirPasta(*p, "/a");
        ASSERT_TRUE(a && (*a)->CriarPasta("b"));
        auto b = AbrirPasta(*p, "/a/b");
        ASSERT_TRUE(b);
        // /a/b gets a record "volta" that names /a.
        ASSERT_TRUE(RegravarPasta(*p, (*b)->Inode, (*b)->SubParticao,
                                  {{(*b)->Inode, (*b)->SubParticao, kKindPasta, "."},
                                   {(*a)->Inode, (*a)->SubParticao, kKindPasta, ".."},
                                   {(*a)->Inode, (*a)->SubParticao, kKindPasta, "volta"}}));
    }
    EXPECT_EQ(Regras(*d), std::set<Regra>{Regra::ZonaDupla});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(ExcluirArvore(*p->Raiz(), *p->Raiz()->Procurar("a")));
    EXPECT_TRUE(
        m.relator->Contem("Não foi possível excluir /a de +P: a pasta /a/b/volta aparece mais de uma vez"))
        << m.relator->Todas();
    ASSERT_TRUE(p->LerPasta(*p->Raiz()));
    auto b = AbrirPasta(*p, "/a/b");
    ASSERT_TRUE(b);
    EXPECT_EQ((*b)->Quantidade(), 3);
}

// A folder record that names a folder elsewhere (here /q, whose ".." is the root): deleting /x
// with everything below it must not delete what lies in /q.
TEST(Regressoes, ExcluirUmaPastaQueApontaParaOutraNaoTocaNaOutra) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Raiz()->CriarPasta("q") && p->Raiz()->CriarPasta("x"));
    auto q = AbrirPasta(*p, "/q");
    ASSERT_TRUE(q && AdicionarArquivo(*(*q), ArquivoTemporario("precioso", BytesAleatorios(10, 3))));
    auto x = AbrirPasta(*p, "/x");
    ASSERT_TRUE(x && AdicionarArquivo(*(*x), ArquivoTemporario("lixo", BytesAleatorios(10, 4))));
    ASSERT_TRUE(RegravarPasta(*p, (*x)->Inode, (*x)->SubParticao,
                              {{(*x)->Inode, (*x)->SubParticao, kKindPasta, "."},
                               {p->Raiz()->Inode, p->Raiz()->SubParticao, kKindPasta, ".."},
                               {(*x)->Entrada(2).Inode, (*x)->Entrada(2).SubParticao, kKindArquivo, "lixo"},
                               {(*q)->Inode, (*q)->SubParticao, kKindPasta, "atalho"}}));
    ASSERT_TRUE(p->LerPasta(*p->Raiz()));
    EXPECT_FALSE(ExcluirArvore(*p->Raiz(), *p->Raiz()->Procurar("x")));
    EXPECT_TRUE(m.relator->Contem("a pasta /x/atalho pertence a outra pasta")) << m.relator->Todas();
    auto depois = AbrirPasta(*p, "/q");
    ASSERT_TRUE(depois);
    EXPECT_NE((*depois)->Procurar("precioso"), nullptr);
    ASSERT_TRUE(AbrirPasta(*p, "/x"));
    EXPECT_NE((*AbrirPasta(*p, "/x"))->Procurar("lixo"), nullptr);
}

// Every input once kept from a fuzz target, through all three targets again: none stops the
// process any more.
TEST(Regressoes, EntradasGuardadasDosAlvosDeFuzz) {
    const std::filesystem::path pasta = TESSIVAR_REGRESSOES_FUZZ;
    int entradas = 0;
    for (const auto& arquivo : std::filesystem::directory_iterator(pasta)) {
        if (arquivo.path().extension() == ".md") continue;
        SCOPED_TRACE(arquivo.path().filename().string());
        std::ifstream f(arquivo.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                         std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        fuzz::AbrirEPercorrer(bytes);
        fuzz::Verificar(bytes);
        fuzz::Escrever(bytes);
        ++entradas;
    }
    EXPECT_GE(entradas, 1);
}

}  // namespace
