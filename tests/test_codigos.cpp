// A failed operation gives back one failure: its code, the partition and the path it names, the
// cause it came from; and that is the failure the reporter heard, once.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "tests/apoio/Apoio.h"
#include "texto/TextosFalha.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// A console-initialised disk with +P (128 MiB) holding the file /a and the folder /d.
const DispositivoMemoria& Base() {
    // Built on the first call and kept for the whole run. Every Disco copies it, so a case that
    // writes to its disk leaves the next one the same start. A failed step aborts, since no case
    // means anything without this disk.
    static const auto base = [] {
        auto d = DiscoInicializado(4ull << 30);
        Montagem m(*d);
        if (!m.hdd->CriarParticao("+P", 128ll << 20)) std::abort();
        // Opens the disk again, so +P is found from what the creation above wrote to it.
        Montagem n(*d);
        TParticao* p = n.Particao("+P");
        if (!p || !AdicionarArquivo(*p->Raiz(), ArquivoTemporario("a", BytesAleatorios(3000, 1))) ||
            !p->Raiz()->CriarPasta("d"))
            std::abort();
        return d;
    }();
    return *base;
}

// A sparse PC file larger than the partition.
std::string ArquivoGrande() {
    const std::string caminho = ArquivoTemporario("grande", {});
    // 256 MiB is twice the 128 MiB of +P, so the file cannot fit even in an empty partition. Only
    // its size is set; no content is written here.
    std::filesystem::resize_file(caminho, 256ull << 20);
    return caminho;
}

// One case's own disk: a copy of the base behind a device that can be told to fail a write.
// Members are destroyed in reverse order, so hdd goes before the reporter and the copy it works
// on.
struct Disco {
    explicit Disco(Acesso acesso = Acesso::LeituraEscrita) : copia(Base().Copia()) {
        auto f = std::make_unique<DispositivoFalho>(*copia);
        // Taken before the move: hdd owns the device from then on, and this pointer only serves to
        // arm a failure and read the write count.
        falho = f.get();
        aberto = static_cast<bool>(hdd.AbrirDispositivo(std::move(f), Midia::Imagem, acesso));
    }
    // Mounts +P on demand. The rename cases call it twice in one expression, so Montar has to
    // succeed on a partition already mounted too.
    TPasta& Raiz() {
        TParticao* p = hdd.ProcurarParticao("+P");
        if (!p || !p->Montar()) std::abort();
        return *p->Raiz();
    }
    std::unique_ptr<DispositivoMemoria> copia;
    RelatorGravador relator;
    THDD hdd{relator};
    DispositivoFalho* falho = nullptr;
    bool aberto = false;
};

// Expected places differ by cause: a name already taken gives the path of the entry in the way
// (/d), a bad name the entry being renamed (/a), and a refusal of the whole partition an empty
// path.
TEST(Codigos, CadaFalhaTrazCodigoLugarECausaEEhRelatadaUmaVez) {
    const struct {
        const char* nome;
        Acesso acesso;
        std::function<Status(Disco&)> operacao;
        Codigo codigo;
        Classe classe;
        const char* particao;
        const char* caminho;
    } casos[] = {
        {"renomear para um nome usado", Acesso::LeituraEscrita,
         [](Disco& d) { return d.Raiz().RenomearEntrada(*d.Raiz().Procurar("a"), "d"); }, Codigo::NomeJaUsado,
         Classe::NomeExistente, "+P", "/d"},
        {"renomear com uma barra", Acesso::LeituraEscrita,
         [](Disco& d) { return d.Raiz().RenomearEntrada(*d.Raiz().Procurar("a"), "x/y"); },
         Codigo::NomeComSeparador, Classe::NomeInvalido, "+P", "/a"},
        {"criar uma pasta que existe", Acesso::LeituraEscrita,
         [](Disco& d) { return d.Raiz().CriarPasta("d"); }, Codigo::EntradaExistente, Classe::NomeExistente,
         "+P", "/d"},
        {"adicionar mais do que cabe", Acesso::LeituraEscrita,
         [](Disco& d) { return AdicionarArquivo(d.Raiz(), ArquivoGrande()); }, Codigo::SemEspaco,
         Classe::SemEspaco, "+P", "/grande"},
        {"criar uma pasta num disco somente leitura", Acesso::SomenteLeitura,
         [](Disco& d) { return d.Raiz().CriarPasta("n"); }, Codigo::ParticaoSomenteLeitura,
         Classe::SomenteLeitura, "+P", ""},
        {"formatar __system", Acesso::LeituraEscrita,
         [](Disco& d) { return d.hdd.ProcurarParticao("__system")->Formatar(); }, Codigo::ParticaoDoConsole,
         Classe::Recusado, "__system", ""},
        {"remover __common", Acesso::LeituraEscrita,
         [](Disco& d) { return d.hdd.RemoverParticao(*d.hdd.ProcurarParticao("__common")); },
         Codigo::ParticaoDoSistema, Classe::Recusado, "__common", ""},
        {"criar uma partição de nome usado", Acesso::LeituraEscrita,
         [](Disco& d) { return d.hdd.CriarParticao("P", 128ll << 20); }, Codigo::ParticaoExistente,
         Classe::NomeExistente, "+P", ""},
        {"criar uma pasta quando a gravação falha", Acesso::LeituraEscrita,
         [](Disco& d) {
             // Mounted before the failure is armed, so writes made by mounting are already
             // counted. With 7 writes so far, write 8 fails, the first one CriarPasta makes.
             TPasta& raiz = d.Raiz();
             d.falho->FalharGravacao(d.falho->Gravacoes() + 1);
             return raiz.CriarPasta("n");
         },
         Codigo::GravacaoFalhou, Classe::Dispositivo, "+P", "/n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Disco d(c.acesso);
        ASSERT_TRUE(d.aberto) << d.relator.Todas();
        // Drops what opening the disk reported, so the count of one below covers the operation
        // alone, including the mount inside Raiz().
        d.relator.Limpar();
        const Status s = c.operacao(d);
        ASSERT_FALSE(s);
        const Falha& f = s.falha();
        const std::string texto = TextoDaFalha(f, Idioma::Portugues);
        EXPECT_EQ(f.codigo, c.codigo) << texto;
        EXPECT_EQ(f.ClasseDaFalha(), c.classe) << texto;
        EXPECT_EQ(f.particao, c.particao) << texto;
        EXPECT_EQ(f.caminho, c.caminho) << texto;
        // None would be a silent failure, two the same one reported again on its way up. It also
        // guards the index below.
        ASSERT_EQ(d.relator.falhas.size(), 1u) << d.relator.Todas();
        EXPECT_EQ(TextoDaFalha(d.relator.falhas[0], Idioma::Portugues), texto);
        EXPECT_EQ(d.relator.falhas[0].codigo, f.codigo);
    }
}

TEST(Codigos, UmaTransferenciaQueFalhaGuardaOErroDoSistemaEOQueSeFazia) {
    Disco d;
    ASSERT_TRUE(d.aberto);
    TPasta& raiz = d.Raiz();
    d.falho->FalharGravacao(d.falho->Gravacoes() + 1);
    const Status s = AdicionarArquivo(raiz, ArquivoTemporario("b", BytesAleatorios(20000, 2)));
    ASSERT_FALSE(s);
    // The cause at the bottom holds the system error and the step; the text further down is made
    // from the outer failure.
    const Falha& f = Origem(s.falha());
    EXPECT_EQ(f.codigo, Codigo::GravacaoFalhou);
    EXPECT_EQ(f.erro, EIO);
    ASSERT_FALSE(f.contextos.empty());
    EXPECT_EQ(f.contextos.front().etapa, Etapa::Adicionar);
    EXPECT_EQ(f.contextos.front().nome, "b");
    const std::string texto = TextoDaFalha(s.falha(), Idioma::Portugues);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(texto.rfind("Não foi possível adicionar b a / de +P: ", 0), 0u) << texto;
    EXPECT_NE(texto.find("erro de entrada/saída"), std::string::npos) << texto;
}

TEST(Codigos, UmCaminhoQueNaoExisteENaoEncontrado) {
    Disco d;
    ASSERT_TRUE(d.aberto);
    TParticao& p = *d.hdd.ProcurarParticao("+P");
    ASSERT_TRUE(p.Montar());
    // The failure names the first component that stops the walk, not the whole path: /nada/abaixo
    // gives /nada. As /a is a file, /a/abaixo has another code but the same class.
    const struct {
        const char* caminho;
        Codigo codigo;
        const char* nomeado;
    } casos[] = {{"/nada", Codigo::NaoExiste, "/nada"},
                 {"/nada/abaixo", Codigo::NaoExiste, "/nada"},
                 {"/a/abaixo", Codigo::NaoEhPasta, "/a"}};
    for (const auto& c : casos) {
        auto pasta = AbrirPasta(p, c.caminho);
        ASSERT_FALSE(pasta) << c.caminho;
        EXPECT_EQ(pasta.falha().codigo, c.codigo) << c.caminho;
        EXPECT_EQ(pasta.falha().ClasseDaFalha(), Classe::NaoEncontrado) << c.caminho;
        EXPECT_EQ(pasta.falha().caminho, c.nomeado) << c.caminho;
    }
}

}  // namespace
