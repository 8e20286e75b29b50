// Disks whose records cross: two records naming one inode, one folder in several places. Deleting
// never frees what another record still names, records are found by their place (not by inode),
// and a walk enters each folder once.
#include <gtest/gtest.h>

#include "checker/Verificador.h"
#include "pc/AdicaoPc.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/DadosPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

std::set<Regra> Regras(const RelatorioVerificacao& r) {
    std::set<Regra> s;
    for (const Problema& p : r.problemas) s.insert(p.regra);
    return s;
}

// A folder /d holding "a.bin" and "b.bin", and a second record "copia" naming a.bin's inode.
std::unique_ptr<DispositivoMemoria> ComRegistroCruzado() {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    if (!p || !p->Raiz()->CriarPasta("d")) std::abort();
    auto pasta = AbrirPasta(*p, "/d");
    if (!pasta || !AdicionarArquivo(*(*pasta), ArquivoTemporario("a.bin", BytesAleatorios(30000, 1))) ||
        !AdicionarArquivo(*(*pasta), ArquivoTemporario("b.bin", BytesAleatorios(20000, 2))))
        std::abort();
    const TPasta& x = **pasta;
    if (!RegravarPasta(*p, x.Inode, x.SubParticao,
                       {{x.Inode, x.SubParticao, kKindPasta, "."},
                        {p->Raiz()->Inode, p->Raiz()->SubParticao, kKindPasta, ".."},
                        {x.Entradas[2]->Inode, x.Entradas[2]->SubParticao, kKindArquivo, "a.bin"},
                        {x.Entradas[2]->Inode, x.Entradas[2]->SubParticao, kKindArquivo, "copia"},
                        {x.Entradas[3]->Inode, x.Entradas[3]->SubParticao, kKindArquivo, "b.bin"}}))
        std::abort();
    return d;
}

TEST(Cruzados, ExcluirUmDeDoisRegistrosDoMesmoInodeNaoLiberaNada) {
    auto d = ComRegistroCruzado();
    EXPECT_EQ(Regras(Verificar(*d)), std::set<Regra>{Regra::ZonaDupla});
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        auto pasta = AbrirPasta(*p, "/d");
        ASSERT_TRUE(pasta);
        const int64_t livre = p->TamanhoLivre();
        ASSERT_TRUE((*pasta)->ExcluirEntrada(*(*pasta)->Procurar("copia")));
        EXPECT_TRUE(m.relator->Contem("nenhuma zona foi liberada")) << m.relator->Todas();
        EXPECT_EQ(p->TamanhoLivre(), livre);
        // A new file must not land on the zones the other record still names.
        ASSERT_TRUE(AdicionarArquivo(*(*pasta), ArquivoTemporario("novo", BytesAleatorios(50000, 3))));
    }
    EXPECT_EQ(Linhas(Verificar(*d)), "");
    Montagem m(*d);
    auto a = LocalizarEntrada(*m.Particao("+P"), "/d/a.bin");
    ASSERT_TRUE(a);
    std::vector<std::byte> lido;
    ASSERT_TRUE(a->entrada->LerConteudo(lido));
    EXPECT_EQ(lido, BytesAleatorios(30000, 1));
}

// Deleting the folder removes each record by its place: both records of the inode go, the zones
// are freed once, and nothing is left behind.
TEST(Cruzados, ExcluirAPastaTiraCadaRegistroPeloLugar) {
    auto d = ComRegistroCruzado();
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_TRUE(ExcluirArvore(*p->Raiz(), *p->Raiz()->Procurar("d"))) << m.relator->Todas();
    }
    EXPECT_EQ(Linhas(Verificar(*d)), "");
    Montagem m(*d);
    EXPECT_EQ(m.Particao("+P")->Raiz()->Quantidade(), 2);
}

// A folder that appears in two places: the tree is not deleted through it, nothing changes.
TEST(Cruzados, PastaEmDoisLugaresNaoEhExcluida) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_TRUE(p->Raiz()->CriarPasta("x") && p->Raiz()->CriarPasta("q"));
        auto q = AbrirPasta(*p, "/q");
        auto x = AbrirPasta(*p, "/x");
        ASSERT_TRUE(q && x && AdicionarArquivo(*(*q), ArquivoTemporario("precioso", BytesAleatorios(10, 3))));
        ASSERT_TRUE((*x)->CriarPasta("y"));
        auto y = AbrirPasta(*p, "/x/y");
        ASSERT_TRUE(y);
        // /x holds /q under two names, and /x/y holds it too.
        for (const TPasta* pasta : {&**x, &**y})
            ASSERT_TRUE(RegravarPasta(*p, pasta->Inode, pasta->SubParticao,
                                      {{pasta->Inode, pasta->SubParticao, kKindPasta, "."},
                                       {pasta == &**x ? p->Raiz()->Inode : (*x)->Inode, 0, kKindPasta, ".."},
                                       {(*q)->Inode, (*q)->SubParticao, kKindPasta, "q1"},
                                       {(*q)->Inode, (*q)->SubParticao, kKindPasta, "q2"}}));
    }
    const auto antes = d->Copia();
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    EXPECT_FALSE(ExcluirArvore(*p->Raiz(), *p->Raiz()->Procurar("x")));
    EXPECT_TRUE(m.relator->Contem("nada foi excluído")) << m.relator->Todas();
    EXPECT_TRUE(d->IgualA(*antes));
}

}  // namespace
