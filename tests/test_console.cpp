// The disk a console's own driver wrote: everything on it reads back exactly, and changes made
// here leave the rest of it intact.
#include <gtest/gtest.h>

#include "checker/Verificador.h"
#include "disk/DispositivoContador.h"
#include "pc/CopiaPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"
#include "tests/apoio/Sha256.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// The manifest's entries of one partition, keyed as LerArvore keys them.
Arvore Esperado(const std::string& particao) {
    Arvore a;
    // The partition's own line becomes `/`, and `+SAMPLE/many/x` becomes `/many/x`. Matching on
    // the name plus a slash keeps out a partition whose name merely starts with this one. A
    // partition the manifest lacks gives an empty tree.
    for (const auto& [nome, no] : LerManifesto(ManifestoConsole())) {
        if (nome == particao)
            a["/"] = no;
        else if (nome.rfind(particao + "/", 0) == 0)
            a[nome.substr(particao.size())] = no;
    }
    return a;
}

class Console : public ::testing::Test {
  protected:
    void SetUp() override {
        imagem_ = ImagemConsole();
        // Skipping inside `SetUp` also keeps the test body from running, so without the image
        // these tests count as skipped, not failed.
        if (imagem_.empty())
            GTEST_SKIP() << "o disco de exemplo do console (shared/fixtures) não está disponível";
    }
    std::string imagem_;
};

TEST_F(Console, TodoArquivoEPastaVoltamExatamente) {
    RelatorGravador r;
    THDD hdd(r);
    ASSERT_TRUE(hdd.Abrir(imagem_, Acesso::SomenteLeitura)) << r.Todas();
    // The console's own partitions are listed too, as system ones.
    std::vector<std::string> nomes;
    for (int i = 0; i < hdd.Quantidade(); ++i)
        if (!hdd.Particao(i).EhSistema()) nomes.push_back(hdd.Particao(i).Nome());
    // The order matters as well as the names. With six partitions in all, the other four must be
    // the system ones.
    ASSERT_EQ(nomes, (std::vector<std::string>{"+SAMPLE", "+TINY"}));
    ASSERT_EQ(hdd.Quantidade(), 6);
    for (const char* nome : {"+SAMPLE", "+TINY"}) {
        TParticao* p = hdd.ProcurarParticao(nome);
        ASSERT_TRUE(p && p->Montar()) << nome << r.Todas();
        auto arvore = LerArvore(*p);
        ASSERT_TRUE(arvore) << TextoDaFalha(arvore.falha());
        // Whole trees are compared, so an extra entry fails just as a missing or changed one does.
        EXPECT_EQ(*arvore, Esperado(nome)) << nome;
    }
    EXPECT_EQ(r.mensagens.size(), 0u) << r.Todas();
}

// Walks every folder of both partitions and reads each one twice, first for names and types only,
// then in full. The two must agree, and the first must not have touched the inode of any entry
// listed.
TEST_F(Console, NomesETiposSemInodesIguaisAosDaLeituraCompleta) {
    auto carregado = DispositivoMemoria::DeArquivo(imagem_);
    ASSERT_TRUE(carregado);
    DispositivoContador contador(**carregado);
    Montagem m(contador, Midia::Imagem, Acesso::SomenteLeitura);
    int pastas = 0;
    for (const char* nome : {"+SAMPLE", "+TINY"}) {
        TParticao* p = m.Particao(nome);
        ASSERT_NE(p, nullptr) << m.relator->Todas();
        std::vector<std::unique_ptr<TPasta>> fila;
        // The list owns its folders, so the root is built anew rather than taken from the
        // partition. Taking from the back makes the walk depth-first.
        fila.push_back(std::make_unique<TPasta>(*p, p->Raiz()->Inode, "Root", p->Raiz()->SubParticao, "/"));
        while (!fila.empty()) {
            std::unique_ptr<TPasta> completa = std::move(fila.back());
            fila.pop_back();
            // A separate object for the same folder, so nothing from the full read can fill in
            // what the short read left out.
            TPasta nomes(*p, completa->Inode, completa->Nome, completa->SubParticao, completa->Caminho);
            // The counter is cleared just before the short read and its list copied right after,
            // because the full read that follows would add transfers of its own.
            contador.Zerar();
            ASSERT_TRUE(p->LerPasta(nomes, ModoLeitura::NomesETipos));
            const std::vector<Transferencia> leituras = contador.Leituras();
            ASSERT_TRUE(p->LerPasta(*completa));
            ASSERT_EQ(nomes.Quantidade(), completa->Quantidade());
            // Entries 0 and 1 are `.` and `..`; following them would lead the walk back to folders
            // already seen.
            for (int i = 2; i < completa->Quantidade(); ++i) {
                const TEntrada &n = nomes.Entrada(i), &c = completa->Entrada(i);
                const std::string onde = std::string(nome) + completa->CaminhoDe(c.Nome);
                EXPECT_EQ(n.Nome, c.Nome) << onde;
                EXPECT_EQ(n.Tipo, c.Tipo) << onde;
                const uint64_t inode = p->EnderecoZona(c.Inode, c.SubParticao);
                // Two ranges overlap when each starts before the other ends. For an inode at 8192,
                // a read of 1024 bytes at 7680 ends at 8704 and fails, while one starting at 9216
                // passes.
                for (const Transferencia& t : leituras)
                    EXPECT_FALSE(t.posicao < inode + 1024 && inode < t.posicao + t.bytes) << onde;
                if (c.Tipo == TipoEntrada::Pasta) fila.push_back(completa->Subpasta(c));
            }
            ++pastas;
        }
    }
    EXPECT_EQ(pastas, 8);  // the folders of the manifest, roots included
    EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
}

TEST_F(Console, ArquivoComDescritorExtraCopiadoParaOPc) {
    RelatorGravador r;
    THDD hdd(r);
    ASSERT_TRUE(hdd.Abrir(imagem_, Acesso::SomenteLeitura));
    TParticao* p = hdd.ProcurarParticao("+TINY");
    ASSERT_TRUE(p && p->Montar());
    TEntrada* e = p->Raiz()->Procurar("fragmented.bin");
    ASSERT_NE(e, nullptr);
    const std::string destino = PastaTemporaria() + "/fragmented.bin";
    int passos = 0;
    ASSERT_TRUE(CopiarParaArquivo(*e, destino, [&] { ++passos; })) << r.Todas();
    // A path missing from the manifest would give a default node here, whose hash could not match
    // the file's.
    EXPECT_EQ(Sha256Hex(LerArquivo(destino)), Esperado("+TINY")["/fragmented.bin"].hash);
    EXPECT_EQ(passos, 251);  // one step per data zone
}

// Makes the same changes on the disk and in the expected tree, then mounts again and compares the
// two.
TEST_F(Console, ExcluirERenomearNasPastasDoConsoleMantemORestante) {
    auto carregado = DispositivoMemoria::DeArquivo(imagem_);
    ASSERT_TRUE(carregado);
    DispositivoMemoria& d = **carregado;
    Arvore esperado = Esperado("+SAMPLE");
    int64_t livreAntes = 0;
    {
        Montagem m(d);
        TParticao* p = m.Particao("+SAMPLE");
        ASSERT_NE(p, nullptr) << m.relator->Todas();
        // Taken before any change, to measure at the end how much the two deletions gave back.
        livreAntes = p->TamanhoLivre();
        auto many = AbrirPasta(*p, "/many");
        ASSERT_TRUE(many);
        TPasta& pasta = **many;
        // A name long enough to move the records after it into other sectors.
        const std::string antigo = pasta.Entrada(5).Nome, novo = std::string(250, 'R');
        ASSERT_TRUE(pasta.RenomearEntrada(pasta.Entrada(5), novo)) << m.relator->Todas();
        // The node is copied to the new key before the old one is erased; the other way round,
        // `[]` would create an empty node.
        esperado["/many/" + novo] = esperado["/many/" + antigo];
        esperado.erase("/many/" + antigo);
        // The name is copied before the deletion, since the entry goes away with it, and read
        // after the rename, so it is the current name whichever record sits at index 9.
        const std::string excluido = pasta.Entrada(9).Nome;
        ASSERT_TRUE(pasta.ExcluirEntrada(pasta.Entrada(9)));
        esperado.erase("/many/" + excluido);
        auto f8193 = LocalizarEntrada(*p, "/f8193.bin");
        ASSERT_TRUE(f8193);
        // The deletion goes through the folder that holds the record, which the lookup returned
        // along with the entry.
        ASSERT_TRUE(f8193->pasta->ExcluirEntrada(*f8193->entrada));
        esperado.erase("/f8193.bin");
        EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
    }
    // A second mount on the same device, after the first has ended, so the tree and the free space
    // are read from what was written.
    Montagem m(d);
    TParticao* p = m.Particao("+SAMPLE");
    ASSERT_NE(p, nullptr);
    auto arvore = LerArvore(*p);
    ASSERT_TRUE(arvore) << TextoDaFalha(arvore.falha());
    EXPECT_EQ(*arvore, esperado);
    // f8193.bin owned 3 zones (its inode and two data zones); the other file at least 2.
    EXPECT_GE(p->TamanhoLivre() - livreAntes, 5 * 8192);
    // The console's folders as this system rewrote them: nothing for the disk checker.
    for (const Problema& problema : VerificarDisco(*m.hdd).problemas)
        ADD_FAILURE() << LinhaDoProblema(problema);
}

}  // namespace
