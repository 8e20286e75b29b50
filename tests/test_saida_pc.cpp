// Copying a tree out to a PC folder: what it makes, the answers to a taken PC name, PC links
// never followed, two records of one name, long link names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "disk/DispositivoMemoria.h"
#include "pc/AdicaoPc.h"
#include "pc/SaidaPc.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/RegistrosPasta.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;
namespace fs = std::filesystem;

namespace {

// Returns the content as text, so that it can be compared with a literal such as "velho"; contents
// made by BytesAleatorios are compared as bytes through LerArquivo instead.
std::string Ler(const fs::path& caminho) {
    const auto b = LerArquivo(caminho.string());
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// Returns void because ASSERT_NE needs it. A file that can't be opened ends this helper only: the
// calling test is marked as failed but runs on.
void Escrever(const fs::path& caminho, const std::string& texto) {
    FILE* f = std::fopen(caminho.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(texto.data(), 1, texto.size(), f);
    std::fclose(f);
}

// +P holds a.bin, pasta/b.bin and link → a.bin, in that order.
class SaidaPc : public ::testing::Test {
  protected:
    // The mount made here is local and gone when SetUp returns, before Copiar mounts the same disk
    // again. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        disco_ = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("a.bin", a_)));
        ASSERT_TRUE(p->Raiz()->CriarPasta("pasta"));
        auto pasta = AbrirPasta(*p, "/pasta");
        ASSERT_TRUE(pasta);
        ASSERT_TRUE(AdicionarArquivo(**pasta, ArquivoTemporario("b.bin", b_)));
        ASSERT_TRUE(AdicionarLink(*p->Raiz(), "link", "a.bin", Existente::Recusar));
        destino_ = PastaTemporaria() + "/destino";
        fs::create_directory(destino_);
    }

    // Copies the whole root of +P into the PC folder.
    ResumoSaida Copiar(Existente existente, const ObservadorSaida& o = {}) {
        // Kept in a member because the tests read its relator after the copy has returned. Each
        // call makes a new mount, so Falhou and FalhouNaClasse answer for the last copy only; the
        // old mount is destroyed once the new one is built.
        m_ = std::make_unique<Montagem>(*disco_, Midia::Imagem, Acesso::SomenteLeitura);
        TParticao* p = m_->Particao("+P");
        // ASSERT_NE can't be used in a function that returns a value, hence the EXPECT followed by
        // a plain return.
        EXPECT_NE(p, nullptr);
        if (!p) return {};
        std::vector<TEntrada*> entradas;
        // Starts at 2 because the first two entries of the root are not content to copy. After
        // SetUp alone this leaves three pointers: a.bin, pasta and link. They point into the
        // mounted root, so m_ must stay alive while they are used.
        for (int i = 2; i < p->Raiz()->Quantidade(); ++i) entradas.push_back(&p->Raiz()->Entrada(i));
        return CopiarParaPasta(*p->Raiz(), entradas, destino_, existente, o);
    }
    // Needs a Copiar before it: m_ is null until then.
    bool Falhou(Codigo c) const {
        for (const Falha& f : m_->relator->falhas)
            if (f.codigo == c) return true;
        return false;
    }
    // Compares the class and not the exact code, so one check serves files, folders and links
    // alike.
    bool FalhouNaClasse(Classe c) const {
        for (const Falha& f : m_->relator->falhas)
            if (f.ClasseDaFalha() == c) return true;
        return false;
    }

    // The sizes differ, so one file's content can't pass for the other's.
    const std::vector<std::byte> a_ = BytesAleatorios(20000, 1), b_ = BytesAleatorios(300, 2);
    // Declared before m_ and therefore destroyed after it: the mount was built on this disk.
    std::unique_ptr<DispositivoMemoria> disco_;
    std::unique_ptr<Montagem> m_;
    fs::path destino_;
};

TEST_F(SaidaPc, CopiaAArvoreComAsPermissoesDaUmask) {
    // The mask belongs to the whole process, so it is put back right after the copy, before any
    // check.
    const mode_t antes = ::umask(027);
    const ResumoSaida r = Copiar(Existente::Recusar);
    ::umask(antes);
    EXPECT_TRUE(r.Ok()) << m_->relator->Todas();
    // The three are a.bin, pasta/b.bin and link; the folder is counted apart, in pastas.
    EXPECT_EQ(r.copiados, 3u);
    EXPECT_EQ(r.pastas, 1u);
    EXPECT_EQ(LerArquivo((destino_ / "a.bin").string()), a_);
    EXPECT_EQ(LerArquivo((destino_ / "pasta/b.bin").string()), b_);
    EXPECT_EQ(fs::read_symlink(destino_ / "link"), "a.bin");
    // 0666 with the bits of 027 taken away is 0640. A file made by mkstemp and just renamed would
    // still be 0600 and fail here.
    EXPECT_EQ(fs::status(destino_ / "a.bin").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Nothing else is left in the folders: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(destino_), fs::directory_iterator()), 3);
}

// What each answer does to a PC name that is taken, by what holds it. Nothing is ever written
// outside the PC folder, and a PC link is never followed.
TEST_F(SaidaPc, NomeDoPcTomadoSegueAEscolha) {
    // A sibling of the destination, and the target of the links in the table: whatever is written
    // through one of them lands here.
    const fs::path fora = destino_.parent_path() / "fora";
    fs::create_directory(fora);
    enum class Ocupa { Arquivo, Pasta, LinkParaFora };
    struct Caso {
        std::string nome;  // the PC name taken before the copy
        Ocupa ocupa;
        Existente escolha;
        // Expected count of failures; above zero, it also demands one of class NomeExistente, and
        // at zero that there is none.
        uint64_t falhas;
        std::function<void(const fs::path& d)> confere;
    };
    const auto velho = [](const fs::path& d) { EXPECT_EQ(Ler(d / "a.bin"), "velho"); };
    const std::vector<Caso> casos{
        {"a.bin", Ocupa::Arquivo, Existente::Recusar, 1, velho},
        {"a.bin", Ocupa::Arquivo, Existente::Pular, 0, velho},
        {"a.bin", Ocupa::Arquivo, Existente::Substituir, 0,
         [&](const fs::path& d) { EXPECT_EQ(LerArquivo((d / "a.bin").string()), a_); }},
        {"a.bin", Ocupa::Arquivo, Existente::ManterOsDois, 0,
         [&](const fs::path& d) {
             // Both files must be there: the old one untouched, the new one with its number before
             // the extension, "a (2).bin".
             velho(d);
             EXPECT_EQ(LerArquivo((d / "a (2).bin").string()), a_);
         }},
        {"a.bin", Ocupa::Pasta, Existente::Substituir, 1,
         [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "a.bin")); }},
        {"a.bin", Ocupa::LinkParaFora, Existente::Substituir, 0,
         [&](const fs::path& d) {
             // The link itself gives way to a regular file; its target is left alone.
             EXPECT_FALSE(fs::is_symlink(d / "a.bin"));
             EXPECT_EQ(LerArquivo((d / "a.bin").string()), a_);
         }},
        {"pasta", Ocupa::Arquivo, Existente::Substituir, 1,
         [](const fs::path& d) { EXPECT_TRUE(fs::is_regular_file(d / "pasta")); }},
        {"pasta", Ocupa::Arquivo, Existente::ManterOsDois, 0,
         [&](const fs::path& d) { EXPECT_EQ(LerArquivo((d / "pasta (2)/b.bin").string()), b_); }},
        {"pasta", Ocupa::LinkParaFora, Existente::Substituir, 1,
         [](const fs::path& d) { EXPECT_TRUE(fs::is_symlink(d / "pasta")); }},
        {"pasta", Ocupa::LinkParaFora, Existente::ManterOsDois, 0,
         [&](const fs::path& d) { EXPECT_EQ(LerArquivo((d / "pasta (2)/b.bin").string()), b_); }},
        {"pasta", Ocupa::Pasta, Existente::Recusar, 0,  // a folder receives the content
         [&](const fs::path& d) { EXPECT_EQ(LerArquivo((d / "pasta/b.bin").string()), b_); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome + " " + std::to_string(static_cast<int>(c.ocupa)) + " " +
                     std::to_string(static_cast<int>(c.escolha)));
        // The destination starts empty in each case, so the order of the table doesn't matter. The
        // folder outside is not emptied: a file that leaked into it would show.
        fs::remove_all(destino_);
        fs::create_directory(destino_);
        if (c.ocupa == Ocupa::Arquivo) Escrever(destino_ / c.nome, "velho");
        if (c.ocupa == Ocupa::Pasta) fs::create_directory(destino_ / c.nome);
        if (c.ocupa == Ocupa::LinkParaFora) fs::create_directory_symlink(fora, destino_ / c.nome);
        const ResumoSaida r = Copiar(c.escolha);
        // A refused folder is one failure: pasta still holds b.bin, but that file is not counted
        // as a second one.
        EXPECT_EQ(r.falhas, c.falhas) << m_->relator->Todas();
        EXPECT_EQ(FalhouNaClasse(Classe::NomeExistente), c.falhas > 0) << m_->relator->Todas();
        // A skipped entry is counted here and not as a failure.
        EXPECT_EQ(r.pulados, c.escolha == Existente::Pular ? 1u : 0u);
        c.confere(destino_);
        EXPECT_TRUE(fs::is_empty(fora));
    }
}

// The question gets both files' sizes and dates; an answer for all is not asked again.
TEST_F(SaidaPc, PerguntaUmaVezQuandoARespostaEhParaTodos) {
    // Two names are taken, one in the root and one inside pasta, so the answer given for the first
    // has to reach the subfolder.
    fs::create_directory(destino_ / "pasta");
    Escrever(destino_ / "a.bin", "velho");
    Escrever(destino_ / "pasta/b.bin", "velho!");
    // The first element is the access time, left as it is; the second sets the modification time
    // that the question must report.
    const timespec tempos[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (destino_ / "a.bin").c_str(), tempos, 0), 0);
    std::vector<std::string> perguntas;
    ObservadorSaida o;
    o.conflito = [&](const ConflitoSaida& c) {
        perguntas.push_back(c.entrada.Nome);
        EXPECT_EQ(c.entrada.Tamanho, static_cast<int64_t>(a_.size()));
        EXPECT_GT(c.entrada.Modificacao, 0u);
        // "velho" has 5 bytes; pasta/b.bin holds 6, so a second question would fail here as well
        // as in the list of names.
        EXPECT_EQ(c.pc.bytes, 5u);
        EXPECT_EQ(c.pc.modificacao, 1'000'000'000);
        EXPECT_FALSE(c.pc.pasta);
        EXPECT_EQ(c.pc.caminho, (destino_ / "a.bin").string());
        // The true makes the answer hold for all later conflicts. It also prevails over the
        // Recusar passed to Copiar, which would have turned both names into failures.
        return RespostaConflito{Existente::ManterOsDois, true};
    };
    const ResumoSaida r = Copiar(Existente::Recusar, o);
    EXPECT_TRUE(r.Ok()) << m_->relator->Todas();
    EXPECT_EQ(perguntas, std::vector<std::string>{"a.bin"});
    EXPECT_EQ(LerArquivo((destino_ / "pasta/b (2).bin").string()), b_);
    EXPECT_EQ(Ler(destino_ / "pasta/b.bin"), "velho!");
}

// A link and a folder with one name: the first record is what the console serves, and the
// only one copied; the other is reported with its code, and nothing goes through the link.
TEST_F(SaidaPc, DoisRegistrosDeUmNomeCopiamOPrimeiro) {
    const fs::path fora = destino_.parent_path() / "fora";
    fs::create_directory(fora);
    {
        // The block ends this mount before Copiar opens the disk again and reads the changed
        // sector.
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(AdicionarLink(*p->Raiz(), "dd", fora.string(), Existente::Recusar));
        ASSERT_TRUE(p->Raiz()->CriarPasta("ee"));
        auto ee = AbrirPasta(*p, "/ee");
        ASSERT_TRUE(ee);
        ASSERT_TRUE(AdicionarArquivo(**ee, ArquivoTemporario("x.bin", b_)));
        // The folder's record is named "dd" too.
        auto raiz = CarregarInode(*p, p->Raiz()->Inode, p->Raiz()->SubParticao);
        ASSERT_TRUE(raiz);
        // Byte position of the root's records: start of the sub-partition's chunk plus the zone
        // times the zone size, multiplied in 64 bits.
        const uint64_t dados =
            p->InicioPedaco(raiz->segments[1].sub) + uint64_t{raiz->segments[1].zone} * kBytesZona;
        std::array<std::byte, 512> setor{};
        ASSERT_TRUE(disco_->LerSetores(dados, setor));
        const LeituraPasta l = AnalisarPasta(setor);
        bool mudado = false;
        for (size_t i = 0; i < l.registros.size(); ++i)
            if (l.registros[i].nome == "ee") {
                // The name comes right after the PfsDirEntry header. "ee" and "dd" have the same
                // length, so two bytes are enough and the sizes in the record stay valid.
                std::memcpy(setor.data() + l.posicoes[i] + sizeof(PfsDirEntry), "dd", 2);
                mudado = true;
            }
        // Only the first 512 bytes of the folder are searched; without this check a record lying
        // elsewhere would leave the disk with no repeated name to test.
        ASSERT_TRUE(mudado);
        ASSERT_TRUE(disco_->GravarSetores(dados, setor));
    }
    const ResumoSaida r = Copiar(Existente::Recusar);
    EXPECT_TRUE(Falhou(Codigo::RegistroRepetido)) << m_->relator->Todas();
    EXPECT_TRUE(m_->relator->Contem("dd")) << m_->relator->Todas();
    EXPECT_EQ(r.falhas, 1u);
    // The link was copied, being the first record. Had the folder followed under the same name,
    // x.bin would have gone through it into the folder outside.
    EXPECT_EQ(fs::read_symlink(destino_ / "dd"), fora);
    EXPECT_TRUE(fs::is_empty(fora));
}

TEST_F(SaidaPc, LinkDeNomeLongoSaiParaOPc) {
    // Linux file systems commonly allow 255 bytes in a name, so 250 leaves room for 5 more: a
    // temporary name made of this one plus a longer suffix could not be created.
    const std::string nome(250, 'l');
    {
        Montagem m(*disco_);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(AdicionarLink(*p->Raiz(), nome, "a.bin", Existente::Recusar));
    }
    const ResumoSaida r = Copiar(Existente::Recusar);
    EXPECT_TRUE(r.Ok()) << m_->relator->Todas();
    EXPECT_EQ(fs::read_symlink(destino_ / nome), "a.bin");
}

}  // namespace
