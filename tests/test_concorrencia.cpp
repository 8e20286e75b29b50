// Calls on one disk from two threads: each holds the disk's lock, so they run one after another
// and leave the disk as if they had.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "checker/Verificador.h"
#include "disk/DispositivoMemoria.h"
#include "pc/EnvioPc.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"
#include "tests/apoio/Sha256.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// A PC folder of `n` files of a few KiB each, different in every folder made.
std::string PastaComArquivos(const std::string& nome, int n, uint32_t semente) {
    const std::string pasta = PastaTemporaria() + "/" + nome;
    std::filesystem::create_directory(pasta);
    for (int i = 0; i < n; ++i) {
        // File `i` gets 20000 + 997·i bytes, so `f0` has 20000 and `f199` has 218403. With
        // starting seeds 100 and 900, the 200 files use seeds 100–299 and 900–1099, which never
        // meet: data landing in the other partition's file shows up as a wrong hash.
        const auto bytes =
            BytesAleatorios(20000 + 997 * static_cast<size_t>(i), semente + static_cast<uint32_t>(i));
        const std::string caminho = ArquivoTemporario(nome + std::to_string(i), bytes);
        // Both folders end up with the same names `f0`, `f1` and so on, so only the folder name
        // and the contents tell them apart.
        std::filesystem::rename(caminho, pasta + "/f" + std::to_string(i));
    }
    return pasta;
}

TEST(Concorrencia, DuasThreadsAdicionandoADuasParticoesDeUmDisco) {
    constexpr int kArquivos = 200;
    auto disco = DiscoFormatado(1ull << 30, {{"+A", k128MiB, {}}, {"+B", k128MiB, {}}});
    const std::string origemA = PastaComArquivos("a", kArquivos, 100),
                      origemB = PastaComArquivos("b", kArquivos, 900);
    {
        Montagem m(*disco);
        TParticao* a = m.Particao("+A");
        TParticao* b = m.Particao("+B");
        ASSERT_TRUE(a && b);
        // Each thread writes only its own summary, and both are read only after the joins.
        ResumoEnvio ra, rb;
        // No ASSERT may stand between here and the joins: it would return with a joinable
        // `std::thread`, whose destructor ends the whole program.
        std::thread ta(
            [&] { ra = AdicionarDoPc(*a->Raiz(), std::vector<std::string>{origemA}, Existente::Recusar); });
        std::thread tb(
            [&] { rb = AdicionarDoPc(*b->Raiz(), std::vector<std::string>{origemB}, Existente::Recusar); });
        ta.join();
        tb.join();
        EXPECT_TRUE(ra.Ok() && rb.Ok()) << m.relator->Todas();
        EXPECT_EQ(ra.adicionados + rb.adicionados, 2u * kArquivos);
    }
    // The first mount is gone by now, so this one sees what reached the disk, not what the writers
    // still held in memory.
    Montagem m(*disco, Midia::Imagem, Acesso::SomenteLeitura);
    for (const Problema& p : VerificarDisco(*m.hdd).problemas) ADD_FAILURE() << LinhaDoProblema(p);
    for (const auto& [particao, origem] : {std::pair{"+A", origemA}, {"+B", origemB}}) {
        TParticao* p = m.Particao(particao);
        ASSERT_NE(p, nullptr);
        auto arvore = LerArvore(*p);
        ASSERT_TRUE(arvore) << arvore.falha();
        for (int i = 0; i < kArquivos; ++i) {
            // The PC folder itself was added, not just its files, so a key looks like `/a/f7`.
            const std::string nome =
                "/" + std::filesystem::path(origem).filename().string() + "/f" + std::to_string(i);
            // Stops here on a missing file, since `at` below would throw.
            ASSERT_TRUE(arvore->contains(nome)) << particao << nome;
            const auto conteudo = LerArquivo(origem + "/f" + std::to_string(i));
            EXPECT_EQ(arvore->at(nome).tamanho, static_cast<int64_t>(conteudo.size())) << particao << nome;
            EXPECT_EQ(arvore->at(nome).hash, Sha256Hex(conteudo)) << particao << nome;
        }
    }
}

}  // namespace
