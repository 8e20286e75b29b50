// Adding files and folders, deleting and renaming: round trips through a remount, the inodes
// written, and the folder that grows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "checker/Verificador.h"
#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Inodes.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"
#include "tests/apoio/Sha256.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// The expected node carries the length and the SHA-256 of the bytes, so comparing two trees also
// compares file contents without keeping them in the map.
No NoArquivo(const std::vector<std::byte>& c) {
    return No{'f', static_cast<int64_t>(c.size()), Sha256Hex(c)};
}
// The size -1 keeps a folder distinct from an empty file, whose size is 0.
const No kPasta{'d', -1, {}};

// gtest builds a new fixture object for each test, so a test starts from a freshly formatted disk
// and never sees what another wrote. The disk lives in the fixture and the mounts are locals of
// the test bodies, which lets one test write, unmount and mount the same bytes again.
class Escrita : public ::testing::Test {
  protected:
    void SetUp() override { disco_ = DiscoFormatado(2ull << 30, {{"+P", k128MiB, {k128MiB}}}); }
    // Whatever a test wrote, the disk checker finds nothing on it.
    void TearDown() override {
        // The test body has returned by now and its own mount is destroyed, so the checker reads
        // what was left on the device. The mount is read-only so that the check cannot alter what
        // it judges.
        Montagem m(*disco_, Midia::Imagem, Acesso::SomenteLeitura);
        for (const Problema& p : VerificarDisco(*m.hdd).problemas) ADD_FAILURE() << LinhaDoProblema(p);
    }
    // Reads the whole tree through a new mount, so nothing held in memory by the writing mount can
    // hide a missing write. The checks are EXPECT because gtest's ASSERT cannot be used in a
    // function that returns a value. On failure the result is an empty tree, which also fails the
    // caller's comparison, since an expected tree holds at least "/".
    Arvore Remontar() {
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        EXPECT_NE(p, nullptr) << m.relator->Todas();
        if (!p) return {};
        auto a = LerArvore(*p);
        EXPECT_TRUE(a) << (a ? "" : TextoDaFalha(a.falha()));
        // A message of any kind counts as a failure here, even when the tree was read.
        EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
        return a ? *a : Arvore{};
    }
    std::unique_ptr<DispositivoMemoria> disco_;
};

TEST_F(Escrita, ArquivosEPastasVoltamDepoisDeRemontar) {
    Arvore esperado{{"/", kPasta}};
    {
        // The inner scope destroys this mount before Remontar opens the same disk.
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        uint32_t semente = 1;
        // The sizes sit around the 8192-byte zone: no data, a nearly empty zone, one exactly full,
        // one byte into a second, and 5 MiB, which is 640 full zones.
        for (size_t tamanho : {size_t{0}, size_t{1}, size_t{8192}, size_t{8193}, size_t{5} << 20}) {
            const auto c = BytesAleatorios(tamanho, semente++);
            const std::string nome = "f" + std::to_string(tamanho) + ".bin";
            ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario(nome, c))) << m.relator->Todas();
            esperado["/" + nome] = NoArquivo(c);
        }
        ASSERT_TRUE(p->Raiz()->CriarPasta("docs"));
        esperado["/docs"] = kPasta;
        auto docs = AbrirPasta(*p, "/docs");
        ASSERT_TRUE(docs);
        ASSERT_TRUE((*docs)->CriarPasta("vazia"));
        esperado["/docs/vazia"] = kPasta;
        const auto c = BytesAleatorios(20000, 99);
        // Two dereferences: the first opens the result, the second the owning pointer to the
        // folder inside it.
        ASSERT_TRUE(AdicionarArquivo(*(*docs), ArquivoTemporario("leia me.txt", c)));
        esperado["/docs/leia me.txt"] = NoArquivo(c);
        EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
    }
    EXPECT_EQ(Remontar(), esperado);
}

TEST_F(Escrita, InodesNovosTemOsCamposDoConsole) {
    Montagem m(*disco_);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    struct Caso {
        size_t tamanho;
        uint32_t zoneCount, segmentCount;
    };
    // The inode's own zone and segment are counted too. With 0 bytes that leaves 1 and 1; 1 byte
    // adds one data zone in one segment; 8193 bytes need two data zones, giving 3 zones, but they
    // share one segment, so the segments stay at 2.
    for (const Caso& c : {Caso{0, 1, 1}, Caso{1, 2, 2}, Caso{8193, 3, 2}}) {
        const std::string nome = "t" + std::to_string(c.tamanho);
        const std::string origem = ArquivoTemporario(nome, BytesAleatorios(c.tamanho, 3));
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), origem));
        const TEntrada* e = p->Raiz()->Procurar(nome);
        ASSERT_NE(e, nullptr);
        auto i = CarregarInode(*p, e->Inode, e->SubParticao);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->zoneCount, c.zoneCount) << nome;
        EXPECT_EQ(i->segmentCount, c.segmentCount) << nome;
        EXPECT_EQ(i->mode, 0x21FF);
        EXPECT_EQ(i->attributes, 0x80);
        EXPECT_EQ(i->owner, 0xFFFF);
        EXPECT_EQ(i->group, 0xFFFF);
        // The inode is its own last descriptor: the field points back at the inode's zone, one
        // zone long, and the descriptor count is 1.
        EXPECT_EQ(i->lastDescriptor.zone, i->location.zone);
        EXPECT_EQ(i->lastDescriptor.count, 1);
        EXPECT_EQ(i->descriptorCount, 1u);
        // The PC file's modification time is kept (the one shown and the console's own); the
        // creation time is the time of adding.
        const PfsTime modificado = PfsTimeDe(
            std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::file_clock::to_sys(std::filesystem::last_write_time(origem)).time_since_epoch())
                .count());
        // The expected time was cut to whole seconds, so any fraction in the PC file's time must
        // be dropped when adding as well.
        EXPECT_EQ(std::memcmp(&i->modifiedTime, &modificado, 8), 0);
        EXPECT_EQ(std::memcmp(&i->thirdTime, &modificado, 8), 0);
        // The creation time depends on the clock during the run, so just its reserved field can be
        // compared with a fixed value.
        EXPECT_EQ(i->createdTime.reserved, 0);
        std::array<std::byte, 1024> atributos{};
        // Reads the 1024 bytes that follow the first 1024 of the inode's zone. The widening to 64
        // bits comes before the multiplication, which in 32 bits would wrap from zone 524288 on.
        ASSERT_TRUE(p->LerPedaco(e->SubParticao, uint64_t{e->Inode} * 8192 + 1024, atributos));
        EXPECT_EQ(RegistroDe<U16>(std::span(atributos).subspan(2)), 0x0400);
    }
    ASSERT_TRUE(p->Raiz()->CriarPasta("nova"));
    const TEntrada* e = p->Raiz()->Procurar("nova");
    auto i = CarregarInode(*p, e->Inode, e->SubParticao);
    ASSERT_TRUE(i);
    // A new folder takes two zones, its inode's and one for its entries, and already has a size of
    // 512 with nothing added to it.
    EXPECT_EQ(i->zoneCount, 2u);
    EXPECT_EQ(i->mode, 0x11FF);
    EXPECT_EQ(i->attributes, 0xA0);
    EXPECT_EQ(i->size, 512u);
}

TEST_F(Escrita, PastaDe400EntradasCresceAlemDeUmaZona) {
    Arvore esperado{{"/", kPasta}, {"/muitos", kPasta}};
    {
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->Raiz()->CriarPasta("muitos"));
        auto pasta = AbrirPasta(*p, "/muitos");
        ASSERT_TRUE(pasta);
        const auto c = BytesAleatorios(100, 5);
        const std::string origem = ArquivoTemporario("origem", c);
        // The names alone outgrow a zone: 29 characters plus one to three digits, over 400 files,
        // make 12690 bytes against 8192.
        for (int i = 0; i < 400; ++i) {
            const std::string nome = "arquivo_com_um_nome_comprido_" + std::to_string(i);
            const std::string caminho = ArquivoTemporario(nome, c);
            ASSERT_TRUE(AdicionarArquivo(*(*pasta), caminho)) << i << m.relator->Todas();
            esperado["/muitos/" + nome] = NoArquivo(c);
        }
        auto dados = CarregarInode(*p, (*pasta)->Inode, (*pasta)->SubParticao);
        ASSERT_TRUE(dados);
        EXPECT_GT(dados->size, 8192u);
        // The inode's zone plus at least two for the entries.
        EXPECT_GE(dados->zoneCount, 3u);
        // Delete every third, rename every seventh to a long name.
        for (int i = 0; i < 400; i += 3) {
            const std::string nome = "arquivo_com_um_nome_comprido_" + std::to_string(i);
            ASSERT_TRUE((*pasta)->ExcluirEntrada(*(*pasta)->Procurar(nome)));
            esperado.erase("/muitos/" + nome);
        }
        for (int i = 1; i < 400; i += 7) {
            const std::string nome = "arquivo_com_um_nome_comprido_" + std::to_string(i);
            // Indexes such as 15 and 36 are also multiples of 3 and were deleted above, so they
            // are passed over.
            if (!(*pasta)->Procurar(nome)) continue;
            // 201 to 203 characters, within the 255 allowed but far longer than the old name, so
            // the record needs more room than it had.
            const std::string novo = std::string(200, 'L') + std::to_string(i);
            ASSERT_TRUE((*pasta)->RenomearEntrada(*(*pasta)->Procurar(nome), novo));
            // The node is copied to its new key before the old key is erased; the other way round
            // its size and hash would be lost.
            esperado["/muitos/" + novo] = esperado["/muitos/" + nome];
            esperado.erase("/muitos/" + nome);
        }
    }
    EXPECT_EQ(Remontar(), esperado);
}

TEST_F(Escrita, ExcluirLiberaTodasAsZonasEPastaComConteudoEhRecusada) {
    Montagem m(*disco_);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    const int64_t livre = p->TamanhoLivre();
    ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("grande", BytesAleatorios(100000, 8))));
    EXPECT_EQ(livre - p->TamanhoLivre(), 14 * 8192);  // 13 data zones and the inode's
    ASSERT_TRUE(p->Raiz()->CriarPasta("d"));
    auto d = AbrirPasta(*p, "/d");
    ASSERT_TRUE(AdicionarArquivo(*(*d), ArquivoTemporario("x", BytesAleatorios(10, 1))));
    // The root is read again after the change made through d, which is a separate folder object.
    ASSERT_TRUE(p->LerPasta(*p->Raiz()));
    EXPECT_FALSE(p->Raiz()->ExcluirEntrada(*p->Raiz()->Procurar("d")));
    EXPECT_TRUE(m.relator->Contem("não está vazia"));
    ASSERT_TRUE((*d)->ExcluirEntrada(*(*d)->Procurar("x")));
    ASSERT_TRUE(p->Raiz()->ExcluirEntrada(*p->Raiz()->Procurar("d")));
    ASSERT_TRUE(p->Raiz()->ExcluirEntrada(*p->Raiz()->Procurar("grande")));
    // The free space must return exactly to the starting figure, so the folder's zones have to
    // come back as well as those of both files.
    EXPECT_EQ(p->TamanhoLivre(), livre);
}

TEST_F(Escrita, NomesRecusados) {
    Montagem m(*disco_);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    // One character over the limit, a path separator, the parent's name and an empty name.
    for (const std::string& nome :
         {std::string(256, 'n'), std::string("a/b"), std::string(".."), std::string()}) {
        // Cleared on each round so that the count of one error belongs to this name alone.
        m.relator->Limpar();
        EXPECT_FALSE(p->Raiz()->CriarPasta(nome)) << nome;
        EXPECT_EQ(m.relator->Erros(), 1) << nome;
    }
    ASSERT_TRUE(p->Raiz()->CriarPasta(std::string(255, 'n')));
    EXPECT_FALSE(
        p->Raiz()->RenomearEntrada(*p->Raiz()->Procurar(std::string(255, 'n')), std::string(256, 'm')));
    // A refused rename must leave the entry under its old name.
    EXPECT_NE(p->Raiz()->Procurar(std::string(255, 'n')), nullptr);
}

// The names of a folder's entries, as a remount reads them.
std::vector<std::string> NomesNoDisco(DispositivoMemoria& d, const std::string& particao) {
    Montagem m(d);
    std::vector<std::string> nomes;
    // Starts at 2 because the entries that the tests add come after the first two.
    for (int i = 2; i < m.Particao(particao)->Raiz()->Quantidade(); ++i)
        nomes.push_back(m.Particao(particao)->Raiz()->Entrada(i).Nome);
    return nomes;
}

// A folder never holds two entries of one name: adding one that exists follows the caller's
// choice, and renaming or making a folder onto a taken name is refused.
TEST_F(Escrita, NomeRepetidoRecusaSubstituiMantemOsDoisOuPula) {
    // 30000 bytes take 4 data zones and 500 bytes take 1; with the inode's zone that is 5 against
    // 2, so the free space shows which version is stored.
    const auto v1 = BytesAleatorios(30000, 1), v2 = BytesAleatorios(500, 2);
    {
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("a.bin", v1)));
        const int64_t livreComUm = p->TamanhoLivre();
        EXPECT_FALSE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("a.bin", v2), {}, Existente::Recusar));
        EXPECT_TRUE(m.relator->Contem("já existe uma entrada com esse nome"));
        // Skipping reports success although nothing is added, unlike the refusal above; the
        // unchanged free space confirms that neither took a zone.
        EXPECT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("a.bin", v2), {}, Existente::Pular));
        EXPECT_EQ(p->TamanhoLivre(), livreComUm);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("a.bin", v2), {}, Existente::Substituir));
        EXPECT_EQ(p->TamanhoLivre(), livreComUm + 3 * 8192);  // the old file's 5 zones freed, 2 taken
        // Done twice to show that the number goes before the extension and moves on from (2) to
        // (3) when (2) is taken.
        ASSERT_TRUE(
            AdicionarArquivo(*p->Raiz(), ArquivoTemporario("a.bin", v1), {}, Existente::ManterOsDois));
        ASSERT_TRUE(
            AdicionarArquivo(*p->Raiz(), ArquivoTemporario("a.bin", v1), {}, Existente::ManterOsDois));
        ASSERT_TRUE(p->Raiz()->CriarPasta("d"));
        EXPECT_FALSE(p->Raiz()->CriarPasta("d"));
        // Files and folders share one set of names, so a folder cannot take a file's name either.
        EXPECT_FALSE(p->Raiz()->CriarPasta("a.bin"));
        // Cleared so that the text looked for below can come only from the rename.
        m.relator->Limpar();
        EXPECT_FALSE(p->Raiz()->RenomearEntrada(*p->Raiz()->Procurar("a (2).bin"), "a.bin"));
        EXPECT_TRUE(m.relator->Contem("já existe uma entrada chamada a.bin")) << m.relator->Todas();
    }
    EXPECT_EQ(NomesNoDisco(*disco_, "+P"),
              (std::vector<std::string>{"a.bin", "a (2).bin", "a (3).bin", "d"}));
    Montagem m(*disco_);
    std::vector<std::byte> lido;
    ASSERT_TRUE(m.Particao("+P")->Raiz()->Procurar("a.bin")->LerConteudo(lido));
    // The content is v2: the replacement took effect, and the two later copies of v1 went to other
    // names without touching it.
    EXPECT_EQ(lido, v2);
}

TEST_F(Escrita, ProgressoUmaVezPorSetorGravado) {
    Montagem m(*disco_);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    // Data is written in whole zones of 16 sectors of 512 bytes: 1 byte still gives 16 steps, 8193
    // bytes give 32, and an empty file gives none, so the inode's writes are not reported.
    for (auto [tamanho, passos] : {std::pair{size_t{0}, 0}, {size_t{1}, 16}, {size_t{8193}, 32}}) {
        int n = 0;
        ASSERT_TRUE(AdicionarArquivo(
            *p->Raiz(), ArquivoTemporario("p" + std::to_string(tamanho), BytesAleatorios(tamanho, 4)),
            [&] { ++n; }));
        EXPECT_EQ(n, passos) << tamanho;
    }
}

}  // namespace
