// Undo files: what they save comes back byte for byte, and a file that is not whole, or made for
// another disk, writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "disk/ArquivoDesfazer.h"
#include "disk/DispositivoFalho.h"
#include "pfs/particao/THDD.h"
#include "tests/apoio/Apoio.h"
#include "texto/TextosFalha.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// Large enough for the last range of kFaixas, which starts at 63 MiB.
constexpr uint64_t kDisco = 64ull << 20;

// A disk with data in its first KiB (what names it) and further on.
std::unique_ptr<DispositivoMemoria> Disco(uint32_t semente) {
    auto d = std::make_unique<DispositivoMemoria>(kDisco);
    // The seed decides the first KiB too, so Disco(1) and Disco(2) count as different disks, while
    // the same seed gives the same disk again.
    const auto bytes = BytesAleatorios(1 << 20, semente);
    EXPECT_TRUE(d->GravarSetores(0, bytes));
    EXPECT_TRUE(d->GravarSetores(40ull << 20, bytes));
    return d;
}

// Seed 99 is not one the tests give to Disco, so the saved bytes really change. A failed
// ASSERT_TRUE leaves just this helper; the calling test goes on.
void Sobrescrever(DispositivoMemoria& d, const std::vector<Faixa>& faixas) {
    for (const Faixa& f : faixas) ASSERT_TRUE(d.GravarSetores(f.posicao, BytesAleatorios(f.bytes, 99)));
}

// The disk opened without its map (these disks hold none), through a pass-through device.
struct Aberto {
    explicit Aberto(Dispositivo& d) {
        EXPECT_TRUE(hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(d), Midia::Imagem,
                                         Acesso::LeituraEscrita, LeituraMapa::Ignorar));
    }
    // Declared before hdd, which is built with it: members are built in this order and destroyed
    // in reverse, so the reporter outlives the THDD.
    RelatorGravador relator;
    THDD hdd{relator};
};

// The first range ends at 1024 + 512 = 1536, where the second begins, so the two join into 4608
// bytes. None touches the first KiB: overwriting it would make the disk look like another one, and
// the undo would be refused.
const std::vector<Faixa> kFaixas{{1024, 512}, {1536, 4096}, {40ull << 20, 3 << 20}, {63ull << 20, 512}};

TEST(Desfazer, DevolveOQueGuardouEAsFaixasSobrepostasUmaVez) {
    auto disco = Disco(1);
    const auto antes = disco->Copia();
    const std::string caminho = PastaTemporaria() + "/d.tessivar-undo";
    {
        Aberto m(*disco);
        // kFaixas[2] is passed twice to make the overlap. The joined ranges need five records: one
        // of 4608 bytes, three of 1 MiB and one of 512, each with 16 bytes of its own before the
        // data.
        ASSERT_TRUE(GravarDesfazer(m.hdd, "disco.img", caminho,
                                   {kFaixas[0], kFaixas[1], kFaixas[2], kFaixas[2], kFaixas[3]}));
    }
    // Overlapping ranges are saved once: a header, and the joined ranges in records of at most 1 MiB.
    EXPECT_EQ(std::filesystem::file_size(caminho), 512 + 16 * 5 + 4608 + (3 << 20) + 512);
    Sobrescrever(*disco, kFaixas);
    {
        Aberto m(*disco);
        ASSERT_TRUE(ConcluirDesfazer(m.hdd, caminho));
        auto d = AplicarDesfazer(m.hdd, caminho);
        ASSERT_TRUE(d) << TextoDaFalha(d.falha());
        EXPECT_EQ(d->disco, "disco.img");
        // Counts the data put back, without headers, and the range given twice counts once.
        EXPECT_EQ(d->bytes, 4608u + (3 << 20) + 512);
    }
    EXPECT_TRUE(disco->IgualA(*antes));
    std::filesystem::remove_all(std::filesystem::path(caminho).parent_path());
}

TEST(Desfazer, NuncaSobrescreveUmArquivo) {
    auto disco = Disco(1);
    const std::string caminho = PastaTemporaria() + "/existe";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // GravarDesfazer runs.
    std::ofstream(caminho) << "do usuário";
    Aberto m(*disco);
    const Status s = GravarDesfazer(m.hdd, "d", caminho, kFaixas);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.falha().ClasseDaFalha(), Classe::NomeExistente);
    std::ifstream f(caminho);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "do usuário");
}

// Each of these is refused with nothing written to the disk.
TEST(Desfazer, ArquivoQueNaoEhInteiroOuDeOutroDiscoNaoGravaNada) {
    struct Caso {
        const char* nome;
        // Takes the disk's owning pointer by reference, so a case can either damage the file or
        // put another disk in its place.
        std::function<void(const std::string& arquivo, std::unique_ptr<DispositivoMemoria>& disco)> mudar;
        Classe classe;
        const char* texto;
    };
    const auto mudarByte = [](const std::string& arquivo, uint64_t pos) {
        std::fstream f(arquivo, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(static_cast<std::streamoff>(pos));
        // Flipping the lowest bit changes the byte whatever its value was. The get also moves the
        // position on by one, so the seekp below is needed to write over the same byte, and a file
        // stream needs a seek between reading and writing anyway.
        const char c = static_cast<char>(f.get() ^ 1);
        f.seekp(static_cast<std::streamoff>(pos));
        f.put(c);
    };
    // The offsets follow the file's layout: byte 0 is in the 512-byte header, 512 + 7 in the first
    // record's position, and 512 + 16 + 7 in its data. The last two cases leave the file whole and
    // swap the disk, hence Recusado and not Danificado.
    const Caso casos[] = {
        {"cortado",
         [](const std::string& a, auto&) {
             // The last record takes 16 + 512 = 528 bytes, so losing 100 cuts into its data and
             // leaves the four before it whole.
             std::filesystem::resize_file(a, std::filesystem::file_size(a) - 100);
         },
         Classe::Danificado, "termina no meio de um registro"},
        {"um byte dos dados", [&](const std::string& a, auto&) { mudarByte(a, 512 + 16 + 7); },
         Classe::Danificado, "não está inteiro"},
        {"a posição de um registro além do disco",
         [&](const std::string& a, auto&) { mudarByte(a, 512 + 7); }, Classe::Danificado, "fora do disco"},
        {"não é um arquivo de desfazer", [&](const std::string& a, auto&) { mudarByte(a, 0); },
         Classe::Danificado, "não é um arquivo de desfazer"},
        {"outro disco", [](const std::string&, auto& d) { d = Disco(2); }, Classe::Recusado,
         "foi feito para outro disco"},
        {"disco de outro tamanho",
         [](const std::string&, auto& d) { d = std::make_unique<DispositivoMemoria>(kDisco * 2); },
         Classe::Recusado, "foi feito para outro disco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto disco = Disco(1);
        const std::string caminho = PastaTemporaria() + "/d.tessivar-undo";
        {
            Aberto m(*disco);
            ASSERT_TRUE(GravarDesfazer(m.hdd, "d", caminho, kFaixas));
        }
        // Without this the disk would still hold the saved bytes, and a record written by mistake
        // would go unnoticed in the comparison below.
        Sobrescrever(*disco, kFaixas);
        c.mudar(caminho, disco);
        // Copied after mudar, which may have replaced the disk. The comparison also catches whole
        // records written before a bad one was found.
        const auto antes = disco->Copia();
        Aberto m(*disco);
        auto d = AplicarDesfazer(m.hdd, caminho);
        ASSERT_FALSE(d);
        EXPECT_EQ(d.falha().ClasseDaFalha(), c.classe) << TextoDaFalha(d.falha());
        EXPECT_NE(TextoDaFalha(d.falha()).find(c.texto), std::string::npos) << TextoDaFalha(d.falha());
        EXPECT_TRUE(disco->IgualA(*antes));
        std::filesystem::remove_all(std::filesystem::path(caminho).parent_path());
    }
}

TEST(Desfazer, CaminhoPadraoAoLadoDaImagemNuncaEhUmQueExiste) {
    const std::string pasta = PastaTemporaria();
    EXPECT_EQ(CaminhoDesfazerPadrao(pasta + "/d.img", true), pasta + "/d.img.tessivar-undo");
    std::ofstream(pasta + "/d.img.tessivar-undo") << "x";
    // A link to nowhere still takes the name: a check that followed it would call ".2" free, so
    // the expected answer is ".3".
    std::filesystem::create_symlink("/nao/existe", pasta + "/d.img.tessivar-undo.2");
    EXPECT_EQ(CaminhoDesfazerPadrao(pasta + "/d.img", true), pasta + "/d.img.tessivar-undo.3");
    ::setenv("XDG_DATA_HOME", pasta.c_str(), 1);
    const std::string dispositivo = CaminhoDesfazerPadrao("/dev/sdz", false);
    // rfind from position 0 matches at the start or not at all, so this tests the prefix; what
    // follows "sdz-" is left open.
    EXPECT_EQ(dispositivo.rfind(pasta + "/tessivar/sdz-", 0), 0u) << dispositivo;
    EXPECT_NE(dispositivo.find(".tessivar-undo"), std::string::npos);
}

}  // namespace
