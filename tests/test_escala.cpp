// Many files: one folder object per folder (no stale copy written back), folders that grow past
// their inode's own segment slots, adds and deletes of many files sharing rounds of the log (a
// cut leaves each file absent or complete), and the log replayed again after a cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "disk/DispositivoFalho.h"
#include "pc/AdicaoPc.h"
#include "pc/EnvioPc.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/operacoes/Arvore.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Inodes.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// A PC folder "nome" holding `n` small files, each name `comprimento` bytes long.
std::string PastaPc(const std::string& nome, int n, size_t comprimento = 8) {
    const std::string raiz = PastaTemporaria() + "/" + nome;
    std::filesystem::create_directories(raiz);
    for (int i = 0; i < n; ++i) {
        std::string arquivo = std::to_string(1000 + i);
        arquivo += std::string(comprimento > arquivo.size() ? comprimento - arquivo.size() : 0, 'x');
        std::ofstream(raiz + "/" + arquivo)
            << std::string(static_cast<size_t>(i % 700), 'a' + static_cast<char>(i % 26));
    }
    return raiz;
}

TParticao* P(THDD& h) {
    TParticao* p = h.ProcurarParticao("+P");
    return p && p->Montar() ? p : nullptr;
}

// A folder object read before a change made through another object of the same folder: a later
// change through it keeps what the other one did, and it never writes its stale list back.
TEST(Escala, PastaLidaAntesDeOutraMudancaNaoDesfazANova) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    const std::string pc = PastaPc("d", 5);
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->Raiz()->CriarPasta("d"));
        auto velha = AbrirPasta(*p, "/d");  // the window's node for /d, read now
        ASSERT_TRUE(velha);
        // A PC folder "d" dropped on the root: its files go into the existing /d.
        ASSERT_TRUE(AdicionarDoPc(*p->Raiz(), pc, Existente::Recusar)) << m.relator->Todas();
        EXPECT_EQ((*velha)->Quantidade(), 2);  // its list is stale
        ASSERT_TRUE(AdicionarArquivo(*(*velha), ArquivoTemporario("z", BytesAleatorios(10, 1))));
        EXPECT_FALSE((*velha)->GravarEntradas());
        EXPECT_TRUE(m.relator->Contem("mudou depois de lida")) << m.relator->Todas();
    }
    EXPECT_EQ(Linhas(Verificar(*d)), "");
    Montagem m(*d);
    auto pasta = AbrirPasta(*m.Particao("+P"), "/d");
    ASSERT_TRUE(pasta);
    std::vector<std::string> nomes;
    for (int i = 2; i < (*pasta)->Quantidade(); ++i) nomes.push_back((*pasta)->Entrada(i).Nome);
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes,
              (std::vector<std::string>{"1000xxxx", "1001xxxx", "1002xxxx", "1003xxxx", "1004xxxx", "z"}));
}

// 30,000 entries with long names: the folder grows past the 113 segment entries of its inode into
// extra descriptors, and everything reads back after a remount.
TEST(Escala, PastaDe30000EntradasCresceEmDescritoresExtras) {
    auto d = DiscoFormatado(2ull << 30, {{"+P", 4 * k128MiB, {}}});
    constexpr int kEntradas = 30000;
    const auto nome = [](int i) { return std::to_string(100000 + i) + std::string(54, 'n'); };
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->Raiz()->CriarPasta("grande"));
        auto pasta = AbrirPasta(*p, "/grande");
        ASSERT_TRUE(pasta);
        // A folder and a file alternate, so that the folder's new zones are never next to each
        // other and each takes a segment entry of its own.
        bool descritor = false;
        for (int i = 0; i < kEntradas; ++i) {
            ASSERT_TRUE(AdicionarLink(**pasta, nome(i), "alvo", Existente::Recusar))
                << i << m.relator->Todas();
            auto inode = CarregarInode(*p, (*pasta)->Inode, (*pasta)->SubParticao);
            ASSERT_TRUE(inode);
            if (!descritor && inode->descriptorCount > 1) {
                descritor = true;
                // The first extra descriptor took the entry after the inode's last.
                EXPECT_EQ(inode->segmentCount, static_cast<uint32_t>(kSegmentosInode + 2));
                EXPECT_EQ(inode->nextDescriptor.zone, inode->lastDescriptor.zone);
            }
        }
        EXPECT_TRUE(descritor);
    }
    EXPECT_EQ(Linhas(Verificar(*d)), "");
    Montagem m(*d);
    auto pasta = AbrirPasta(*m.Particao("+P"), "/grande");
    ASSERT_TRUE(pasta) << m.relator->Todas();
    ASSERT_EQ((*pasta)->Quantidade(), kEntradas + 2);
    std::set<std::string> nomes;
    for (int i = 2; i < (*pasta)->Quantidade(); ++i) nomes.insert((*pasta)->Entrada(i).Nome);
    EXPECT_EQ(nomes.size(), static_cast<size_t>(kEntradas));
    EXPECT_TRUE(nomes.count(nome(0)) && nomes.count(nome(kEntradas - 1)));
    // A folder that already continues in descriptors takes more.
    ASSERT_TRUE(AdicionarLink(**pasta, "mais um", "alvo", Existente::Recusar));
    EXPECT_EQ(Linhas(Verificar(*d)), "");
}

// A partition that fills during a command: one message for the file that did not fit, then one
// saying how many were not added; the files before it are all there.
TEST(Escala, ParticaoCheiaParaComUmaMensagemEOsQueFaltaram) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    const std::string pc = PastaPc("muitos", 40);
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    // All but 25 zones taken: each file takes two or three.
    std::vector<PfsSegment> livres;
    ASSERT_TRUE(p->Bitmap(0)->ListarLivres(livres));
    const uint32_t primeira = livres.front().zone;
    ASSERT_TRUE(MarcarZonasParticao(
        *p, std::vector{PfsSegment::De(primeira + 25, 0, static_cast<uint16_t>(livres.front().count - 25))},
        true));
    const ResumoEnvio r = AdicionarDoPc(*p->Raiz(), std::vector<std::string>{pc}, Existente::Recusar);
    EXPECT_TRUE(r.semEspaco);
    EXPECT_EQ(r.falhas, 1u);
    EXPECT_GT(r.adicionados, 5u);
    EXPECT_EQ(r.adicionados + 1 + r.naoAdicionados, 40u);
    EXPECT_EQ(m.relator->Erros(), 1) << m.relator->Todas();
    EXPECT_TRUE(m.relator->Contem(std::to_string(r.naoAdicionados) + " arquivo(s) não foram adicionados"))
        << m.relator->Todas();
    auto pasta = AbrirPasta(*p, "/muitos");
    ASSERT_TRUE(pasta);
    EXPECT_EQ(static_cast<uint64_t>((*pasta)->Quantidade() - 2), r.adicionados);
}

// The state a cut may leave of a command over many files: each file either as before or as the
// whole command leaves it, and the checker clean.
void VerificarCadaArquivo(const Estado& antes, const Estado& depois, const Estado& estado,
                          const std::string& onde) {
    for (const auto& [particao, arvore] : estado) {
        const Arvore& a = antes.at(particao);
        const Arvore& f = depois.at(particao);
        for (const auto& [caminho, no] : arvore) {
            const bool comoAntes = a.count(caminho) && a.at(caminho) == no;
            const bool comoDepois = f.count(caminho) && f.at(caminho) == no;
            EXPECT_TRUE(comoAntes || comoDepois) << onde << ": " << caminho << " ficou pela metade";
        }
        for (const auto& [caminho, no] : a) {
            if (f.count(caminho)) {
                EXPECT_TRUE(arvore.count(caminho)) << onde << ": " << caminho << " sumiu";
            }
        }
    }
}

void InjetarEmMuitos(const DispositivoMemoria& base, const Operacao& op) {
    Estado antes, depois;
    ASSERT_TRUE(LerEstado(const_cast<DispositivoMemoria&>(base), antes));
    const auto final = Aplicado(base, op);
    ASSERT_TRUE(final);
    ASSERT_TRUE(LerEstado(*final, depois));
    ParaCadaCorte(base, op, [&](Modo modo, uint64_t k, bool, DispositivoMemoria& copia) {
        const std::string onde = std::string(Nome(modo)) + " " + std::to_string(k);
        Estado estado;
        ASSERT_TRUE(LerEstado(copia, estado)) << onde;
        VerificarCadaArquivo(antes, depois, estado, onde);
        EXPECT_EQ(Linhas(Verificar(copia)), "") << onde;
    });
}

// Names of 250 bytes: a record a sector, so that the files fill more than one round of the log.
constexpr int kMuitos = 300;

std::unique_ptr<DispositivoMemoria> BaseComUmArquivo() {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    Montagem m(*d);
    if (!AdicionarArquivo(*m.Particao("+P")->Raiz(), ArquivoTemporario("antigo", BytesAleatorios(9000, 5))))
        std::abort();
    return d;
}

TEST(EscalaFalhas, AdicionarMuitosArquivosEmVariasRodadas) {
    const auto base = BaseComUmArquivo();
    const std::string pc = PastaPc("muitos", kMuitos, 250);
    {
        // The command takes more than one round: the rounds written are those that fill.
        auto copia = base->Copia();
        DispositivoFalho f(*copia);
        Montagem m(f);
        ASSERT_TRUE(AdicionarDoPc(*P(*m.hdd)->Raiz(), pc, Existente::Recusar));
        EXPECT_GT(f.Descargas(), 5u);
        EXPECT_LT(f.Descargas(), 30u);
    }
    InjetarEmMuitos(*base,
                    [&](THDD& h) { return P(h) && AdicionarDoPc(*P(h)->Raiz(), pc, Existente::Recusar); });
}

TEST(EscalaFalhas, ExcluirMuitosArquivosEmVariasRodadas) {
    auto base = BaseComUmArquivo();
    {
        Montagem m(*base);
        ASSERT_TRUE(
            AdicionarDoPc(*m.Particao("+P")->Raiz(), PastaPc("muitos", kMuitos, 250), Existente::Recusar));
    }
    InjetarEmMuitos(*base, [](THDD& h) {
        TParticao* p = P(h);
        TEntrada* e = p ? p->Raiz()->Procurar("muitos") : nullptr;
        return e && ExcluirArvore(*p->Raiz(), *e);
    });
}

// A round that fails once its header may be in the log ends the command: nothing more is written
// (a later round would write its copies over those the log may still name).
TEST(EscalaFalhas, RodadaQuePodeEstarNoDiarioEncerraOComando) {
    auto base = BaseComUmArquivo();
    {
        Montagem m(*base);
        ASSERT_TRUE(
            AdicionarDoPc(*m.Particao("+P")->Raiz(), PastaPc("muitos", kMuitos, 250), Existente::Recusar));
    }
    const auto excluir = [](THDD& h) -> Status {
        TParticao* p = P(h);
        TEntrada* e = p ? p->Raiz()->Procurar("muitos") : nullptr;
        if (!e) return Falha(Codigo::Externo).Motivo("sem a pasta muitos");
        return ExcluirArvore(*p->Raiz(), *e);
    };
    uint64_t gravacoes = 0;
    {
        auto copia = base->Copia();
        DispositivoFalho f(*copia);
        Montagem m(f);
        ASSERT_TRUE(excluir(*m.hdd)) << m.relator->Todas();
        gravacoes = f.Gravacoes();
    }
    int pendentes = 0;
    for (uint64_t k = 1; k <= gravacoes; ++k) {
        auto copia = base->Copia();
        DispositivoFalho f(*copia);
        f.FalharGravacao(k);
        Montagem m(f);
        const Status s = excluir(*m.hdd);
        if (s || s.falha().codigo != Codigo::DiarioPendente) continue;
        ++pendentes;
        EXPECT_EQ(f.Gravacoes(), k) << "a gravação " << k << " falhou depois do cabeçalho de uma rodada";
    }
    EXPECT_GT(pendentes, 1);
}

// Replacing a file: at every cut the folder holds exactly one entry of the name, the old file or
// the new one.
TEST(EscalaFalhas, SubstituirDeixaSempreUmaSoEntrada) {
    const auto base = BaseComUmArquivo();
    const std::string novo = PastaTemporaria() + "/antigo";
    std::ofstream(novo) << std::string(30000, 'n');
    InjetarEmMuitos(*base, [&](THDD& h) {
        return P(h) && AdicionarArquivo(*P(h)->Raiz(), novo, {}, Existente::Substituir);
    });
}

// A cut while the mount replays a pending log: the next mount replays it again, to the same state.
TEST(EscalaFalhas, CorteDuranteAReaplicacaoDoDiario) {
    const auto base = BaseComUmArquivo();
    const std::string origem = ArquivoTemporario("novo", BytesAleatorios(20000, 8));
    // A round cut right after its header reached the disk: the log holds it.
    auto pendente = base->Copia();
    {
        const auto ensaio = pendente->Copia();
        DispositivoFalho contar(*ensaio);
        {
            Montagem m(contar);
            ASSERT_TRUE(AdicionarArquivo(*P(*m.hdd)->Raiz(), origem));
        }
        // The write of the header is the one after the first flush of the round.
        DispositivoFalho f(*pendente);
        f.CortarAposDescarga(contar.Descargas() - 2);
        Montagem m(f);
        (void)AdicionarArquivo(*P(*m.hdd)->Raiz(), origem);
    }
    Estado esperado;
    ASSERT_TRUE(LerEstado(*Aplicado(*pendente, [](THDD&) { return true; }), esperado));
    ASSERT_TRUE(esperado.at("+P").count("/novo"));
    ParaCadaCorte(
        *pendente, [](THDD& h) { return P(h) != nullptr; },
        [&](Modo modo, uint64_t k, bool, DispositivoMemoria& copia) {
            Estado estado;
            ASSERT_TRUE(LerEstado(copia, estado)) << Nome(modo) << " " << k;
            EXPECT_EQ(estado, esperado) << Nome(modo) << " " << k;
            EXPECT_EQ(Linhas(Verificar(copia)), "") << Nome(modo) << " " << k;
        });
}

}  // namespace
