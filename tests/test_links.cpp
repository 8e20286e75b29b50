// Symbolic links (read, copied out, added from the PC, kept through a rewrite of their folder) and
// folder times (set at every change inside the folder, and only there).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pc/AdicaoPc.h"
#include "pc/CopiaPc.h"
#include "pc/EnvioPc.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Inodes.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"
#include "texto/Datas.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

std::unique_ptr<DispositivoMemoria> Disco() {
    return DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
}

TEST(Links, GuardadoLidoCopiadoEMantidoNumaRegravacao) {
    auto d = Disco();
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_TRUE(AdicionarLink(*p->Raiz(), "atalho", "../jogos/save.bin", Existente::Recusar));
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("outro", BytesAleatorios(10, 1))));
        EXPECT_FALSE(
            AdicionarLink(*p->Raiz(), "longo", std::string(kMaxAlvoLink + 1, 'x'), Existente::Recusar));
    }
    EXPECT_EQ(Linhas(Verificar(*d)), "");
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    TEntrada* link = p->Raiz()->Procurar("atalho");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Tipo, TipoEntrada::Link);
    EXPECT_EQ(link->Alvo, "../jogos/save.bin");
    EXPECT_EQ(link->KindRegistro, kKindLink);
    // Copied out as a PC link.
    const std::string destino = PastaTemporaria() + "/atalho";
    ASSERT_TRUE(CopiarParaPc(*link, destino));
    EXPECT_TRUE(std::filesystem::is_symlink(destino));
    EXPECT_EQ(std::filesystem::read_symlink(destino).string(), "../jogos/save.bin");
    // The folder written whole from its list keeps the link's kind.
    p->Raiz()->Procurar("outro")->Nome = "outro2";
    ASSERT_TRUE(p->Raiz()->GravarEntradas()) << m.relator->Todas();
    auto montada = p->Pastas().Obter(*p, p->Raiz()->Inode, p->Raiz()->SubParticao);
    ASSERT_TRUE(montada);
    auto registro = (*montada)->Procurar("atalho");
    ASSERT_TRUE(registro);
    EXPECT_EQ(registro->reg.kind, kKindLink);
}

// A PC folder holding links to itself and to its parent is added whole, once: the links are
// stored as links, never followed.
TEST(Links, LinksDoPcSaoGuardadosSemSeguir) {
    const std::string pc = PastaTemporaria() + "/laco";
    std::filesystem::create_directories(pc);
    std::ofstream(pc + "/arquivo.txt") << "texto";
    std::filesystem::create_directory_symlink(".", pc + "/a");
    std::filesystem::create_directory_symlink("..", pc + "/volta");
    std::filesystem::create_symlink("nao-existe", pc + "/quebrado");
    ::mkfifo((pc + "/fila").c_str(), 0600);
    auto d = Disco();
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        const ResumoEnvio r = AdicionarDoPc(*p->Raiz(), std::vector<std::string>{pc}, Existente::Recusar);
        EXPECT_EQ(r.adicionados, 4u);  // the file and the three links
        EXPECT_EQ(r.pastas, 1u);
        EXPECT_EQ(r.pulados, 1u);  // the FIFO
        EXPECT_TRUE(m.relator->Contem("fila não é um arquivo comum")) << m.relator->Todas();
    }
    EXPECT_EQ(Linhas(Verificar(*d)), "");
    Montagem m(*d);
    auto laco = AbrirPasta(*m.Particao("+P"), "/laco");
    ASSERT_TRUE(laco);
    std::map<std::string, std::string> links;
    for (int i = 2; i < (*laco)->Quantidade(); ++i)
        if ((*laco)->Entrada(i).Tipo == TipoEntrada::Link)
            links[(*laco)->Entrada(i).Nome] = (*laco)->Entrada(i).Alvo;
    EXPECT_EQ(links,
              (std::map<std::string, std::string>{{"a", "."}, {"quebrado", "nao-existe"}, {"volta", ".."}}));
}

// The three times of a folder's inode, as a stamp.
PfsTime Tempo(TParticao& p, const std::string& caminho) {
    auto pasta = AbrirPasta(p, caminho);
    EXPECT_TRUE(pasta);
    auto inode = CarregarInode(p, (*pasta)->Inode, (*pasta)->SubParticao);
    EXPECT_TRUE(inode);
    EXPECT_EQ(std::memcmp(&inode->modifiedTime, &inode->createdTime, sizeof(PfsTime)), 0);
    EXPECT_EQ(std::memcmp(&inode->modifiedTime, &inode->thirdTime, sizeof(PfsTime)), 0);
    return inode->modifiedTime;
}

// Sets the folder's three times to 1 January 2001.
void Envelhecer(TParticao& p, const std::string& caminho) {
    auto pasta = AbrirPasta(p, caminho);
    ASSERT_TRUE(pasta);
    auto inode = CarregarInode(p, (*pasta)->Inode, (*pasta)->SubParticao);
    ASSERT_TRUE(inode);
    inode->modifiedTime = inode->createdTime = inode->thirdTime =
        PfsTime{0, 0, 0, 12, 1, 1, U16{{0xD1, 0x07}}};
    ASSERT_TRUE(SalvarInode(p, *inode));
    p.Pastas().Descartar();
}

TEST(TemposDePastas, CadaMudancaAtualizaAPastaENaoOAvo) {
    auto d = Disco();
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    ASSERT_TRUE(p->Raiz()->CriarPasta("a"));
    auto a = AbrirPasta(*p, "/a");
    ASSERT_TRUE(a && (*a)->CriarPasta("b"));
    const auto ano = [&](const std::string& c) {
        return static_cast<int>(static_cast<uint16_t>(Tempo(*p, c).year));
    };
    EXPECT_GT(ano("/a/b"), 2001);  // a new folder gets the time it was made
    const struct {
        const char* nome;
        std::function<Status(TPasta&)> mudanca;
    } casos[] = {
        {"adicionar",
         [](TPasta& b) { return AdicionarArquivo(b, ArquivoTemporario("f", BytesAleatorios(5, 1))); }},
        {"renomear", [](TPasta& b) { return b.RenomearEntrada(*b.Procurar("f"), "g"); }},
        {"excluir", [](TPasta& b) { return b.ExcluirEntrada(*b.Procurar("g")); }},
        {"criar pasta", [](TPasta& b) { return b.CriarPasta("c"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Envelhecer(*p, "/a");
        Envelhecer(*p, "/a/b");
        auto b = AbrirPasta(*p, "/a/b");
        ASSERT_TRUE(b && c.mudanca(**b)) << m.relator->Todas();
        EXPECT_GT(ano("/a/b"), 2001);
        EXPECT_EQ(ano("/a"), 2001);
    }
    // The file list shows a folder's dates from its inode.
    auto raiz = AbrirPasta(*p, "/");
    ASSERT_TRUE(raiz);
    EXPECT_EQ(TextoDataHora((*raiz)->Procurar("a")->Modificacao), "01/01/2001 12:00");
}

}  // namespace
