// Every operation that writes, with write k failing and with every write after write k lost:
// the disk afterwards shows the old state or the new one, and mounts.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "checker/Verificador.h"
#include "pc/AdicaoPc.h"
#include "pfs/operacoes/ArquivoAberto.h"
#include "pfs/operacoes/OperacoesArquivo.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"
#include "tests/apoio/Cortes.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

TParticao* P(THDD& h) {
    TParticao* p = h.ProcurarParticao("+P");
    return p && p->Montar() ? p : nullptr;
}

// A partition with files in its root and in a folder whose inode lies in the sub-partition.
std::unique_ptr<DispositivoMemoria> Base() {
    auto d = DiscoFormatado(4ull << 30, {{"+P", k128MiB, {k128MiB}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    if (!p) std::abort();
    for (int i = 0; i < 6; ++i)
        if (!AdicionarArquivo(*p->Raiz(),
                              ArquivoTemporario("antigo" + std::to_string(i), BytesAleatorios(9000 * i, i))))
            std::abort();
    if (!p->Raiz()->CriarPasta("pasta")) std::abort();
    auto pasta = AbrirPasta(*p, "/pasta");
    if (!pasta || !AdicionarArquivo(*(*pasta), ArquivoTemporario("dentro", BytesAleatorios(20000, 9))))
        std::abort();
    return d;
}

// The base with `n` small files added to /pasta, each then renamed by `nome`.
std::unique_ptr<DispositivoMemoria> BaseComPasta(int n, std::string (*nome)(int)) {
    auto d = Base();
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    auto pasta = p ? AbrirPasta(*p, "/pasta") : Falha(Codigo::Externo);
    if (!pasta) std::abort();
    const std::string origem = ArquivoTemporario("um", BytesAleatorios(10, 1));
    for (int i = 0; i < n; ++i) {
        if (!AdicionarArquivo(*(*pasta), origem)) std::abort();
        if (!(*pasta)->RenomearEntrada((*pasta)->Entrada((*pasta)->Quantidade() - 1), nome(i))) std::abort();
    }
    return d;
}

// A folder of 400 entries (its records span many sectors and more than one zone).
std::unique_ptr<DispositivoMemoria> BaseGrande() {
    return BaseComPasta(400, [](int i) { return "nome_" + std::to_string(i); });
}

// A folder whose records fill about 150 KiB (one record of a 250-byte name a sector): deleting
// its first entry moves every record after it, more than one round of the log holds.
std::unique_ptr<DispositivoMemoria> BaseNomesLongos() {
    return BaseComPasta(300, [](int i) { return std::to_string(1000 + i) + std::string(246, 'n'); });
}

void Injetar(const char* nome, const Operacao& op,
             std::unique_ptr<DispositivoMemoria> (*fazerBase)() = Base) {
    SCOPED_TRACE(nome);
    const auto base = fazerBase();
    Estado antes, depois;
    ASSERT_TRUE(LerEstado(*base, antes));
    const auto final = Aplicado(*base, op);
    ASSERT_TRUE(final);
    ASSERT_TRUE(LerEstado(*final, depois));
    ASSERT_NE(antes, depois);
    EXPECT_EQ(Linhas(Verificar(*base)), "");
    EXPECT_EQ(Linhas(Verificar(*final)), "");
    ParaCadaCorte(*base, op, [&](Modo modo, uint64_t k, bool ok, DispositivoMemoria& copia) {
        if (modo == Modo::FalharGravacao) {
            EXPECT_FALSE(ok) << "a gravação " << k << " falhou, mas a operação disse que deu certo";
        }
        // The next mount replays what the log holds.
        Estado estado;
        ASSERT_TRUE(LerEstado(copia, estado)) << Nome(modo) << " " << k;
        EXPECT_TRUE(estado == antes || estado == depois)
            << Nome(modo) << " " << k << " deixou um estado intermediário";
        EXPECT_EQ(Linhas(Verificar(copia)), "") << Nome(modo) << " " << k;
    });
}

TEST(Falhas, AdicionarArquivo) {
    const std::string origem = ArquivoTemporario("novo.bin", BytesAleatorios(50000, 42));
    Injetar("adicionar", [&](THDD& h) { return P(h) && AdicionarArquivo(*P(h)->Raiz(), origem); });
}

TEST(Falhas, AdicionarArquivoNumaPastaDaSubParticao) {
    const std::string origem = ArquivoTemporario("novo2.bin", BytesAleatorios(9000, 43));
    Injetar("adicionar na pasta", [&](THDD& h) {
        auto pasta = P(h) ? AbrirPasta(*P(h), "/pasta") : Falha(Codigo::Externo).Motivo("sem partição");
        return pasta && AdicionarArquivo(*(*pasta), origem);
    });
}

TEST(Falhas, CriarPasta) {
    Injetar("criar pasta", [](THDD& h) { return P(h) && P(h)->Raiz()->CriarPasta("nova"); });
}

TEST(Falhas, Excluir) {
    Injetar("excluir",
            [](THDD& h) { return P(h) && P(h)->Raiz()->ExcluirEntrada(*P(h)->Raiz()->Procurar("antigo3")); });
}

TEST(Falhas, Renomear) {
    Injetar("renomear", [](THDD& h) {
        return P(h) &&
               P(h)->Raiz()->RenomearEntrada(*P(h)->Raiz()->Procurar("antigo1"), std::string(240, 'r'));
    });
}

// A folder's list written whole, three of its records longer than before.
TEST(Falhas, RegravarPasta) {
    Injetar("regravar a pasta", [](THDD& h) {
        TParticao* p = P(h);
        if (!p) return false;
        for (int i : {1, 3, 5}) {
            TEntrada* e = p->Raiz()->Procurar("antigo" + std::to_string(i));
            if (!e) return false;
            e->Nome = std::string(200, static_cast<char>('a' + i));
        }
        return static_cast<bool>(p->Raiz()->GravarEntradas());
    });
}

// The file operations of a file-system front end: a write that grows a file from its end, a
// truncation down and up, moves of a file and of a folder.
TEST(Falhas, OperacoesDeArquivo) {
    const auto em = [](THDD& h, const char* caminho,
                       const std::function<Status(TParticao&, uint32_t, uint8_t)>& f) {
        TParticao* p = P(h);
        auto e = p ? LocalizarEntrada(*p, caminho) : Resultado<EntradaLocalizada>(Falha(Codigo::Externo));
        return e && f(*p, e->entrada->Inode, e->entrada->SubParticao);
    };
    const auto bytes = BytesAleatorios(30000, 21);
    Injetar("gravar no fim", [&](THDD& h) {
        return em(h, "/antigo2", [&](TParticao& p, uint32_t z, uint8_t s) {
            return GravarArquivoEm(p, z, s, 18000, bytes);
        });
    });
    Injetar("truncar para baixo", [&](THDD& h) {
        return em(h, "/antigo5",
                  [](TParticao& p, uint32_t z, uint8_t s) { return TruncarArquivo(p, z, s, 8192); });
    });
    Injetar("truncar para cima", [&](THDD& h) {
        return em(h, "/antigo1",
                  [](TParticao& p, uint32_t z, uint8_t s) { return TruncarArquivo(p, z, s, 100000); });
    });
    Injetar("mover arquivo",
            [](THDD& h) { return P(h) && MoverEntrada(*P(h), "/antigo3", "/pasta/movido"); });
    Injetar(
        "mover pasta", [](THDD& h) { return P(h) && MoverEntrada(*P(h), "/pasta", "/outra/pasta"); },
        [] {
            auto d = Base();
            Montagem m(*d);
            if (!m.Particao("+P")->Raiz()->CriarPasta("outra")) std::abort();
            return d;
        });
}

// A file open over many writes: a new one kept into a folder, and an old one emptied and written
// anew (a copy over it); a move that replaces a file.
TEST(Falhas, ArquivosAbertos) {
    const auto bytes = BytesAleatorios(40000, 22);
    const auto escrever = [&](ArquivoAberto& f) {
        for (uint64_t feito = 0; feito < bytes.size(); feito += 16384)
            if (!f.Gravar(feito,
                          std::span(bytes).subspan(feito, std::min<uint64_t>(16384, bytes.size() - feito))))
                return false;
        return true;
    };
    Injetar("arquivo novo", [&](THDD& h) {
        TParticao* p = P(h);
        auto pasta = p ? PastaMontadaEm(*p, "/pasta") : Falha(Codigo::Externo);
        auto f = pasta ? ArquivoAberto::Criar(*p) : Falha(Codigo::Externo);
        return f && escrever(**f) && (*f)->Guardar(*pasta->pasta, "novo");
    });
    Injetar("arquivo substituído", [&](THDD& h) {
        TParticao* p = P(h);
        auto e = p ? LocalizarEntrada(*p, "/antigo4") : Resultado<EntradaLocalizada>(Falha(Codigo::Externo));
        auto f = e ? ArquivoAberto::Abrir(*p, e->entrada->Inode, e->entrada->SubParticao) : Falha(Codigo::Externo);
        return f && (*f)->Truncar(0) && escrever(**f) && (*f)->Guardar();
    });
    Injetar("mover substituindo", [](THDD& h) {
        TParticao* p = P(h);
        auto raiz = p ? PastaMontadaEm(*p, "/") : Falha(Codigo::Externo);
        auto pasta = p ? PastaMontadaEm(*p, "/pasta") : Falha(Codigo::Externo);
        return raiz && pasta &&
               MoverRegistro(*p, *raiz->pasta, "antigo3", *pasta->pasta, "dentro", Existente::Substituir);
    });
}

TEST(Falhas, Formatar) {
    Injetar("formatar", [](THDD& h) { return h.ProcurarParticao("+P")->Formatar(); });
}

TEST(Falhas, RenomearParticao) {
    Injetar("renomear partição", [](THDD& h) { return h.ProcurarParticao("+P")->Renomear("+Q"); });
}

}  // namespace

namespace {

TParticao* Grande(THDD& h, std::unique_ptr<TPasta>& pasta) {
    TParticao* p = P(h);
    auto r = p ? AbrirPasta(*p, "/pasta") : Falha(Codigo::Externo);
    if (!r) return nullptr;
    pasta = std::move(*r);
    return p;
}

TEST(FalhasPastaGrande, ExcluirNoInicioDeUmaPastaMaiorQueUmaRodadaDoDiario) {
    Injetar(
        "excluir com cópia da pasta",
        [](THDD& h) {
            std::unique_ptr<TPasta> pasta;
            return Grande(h, pasta) &&
                   pasta->ExcluirEntrada(*pasta->Procurar("1000" + std::string(246, 'n')));
        },
        BaseNomesLongos);
}

TEST(FalhasPastaGrande, TodaOperacaoNumaPastaDe400Entradas) {
    const std::string origem = ArquivoTemporario("novo_grande.bin", BytesAleatorios(20000, 7));
    Injetar(
        "adicionar",
        [&](THDD& h) {
            std::unique_ptr<TPasta> pasta;
            return Grande(h, pasta) && AdicionarArquivo(*pasta, origem);
        },
        BaseGrande);
    Injetar(
        "criar pasta",
        [](THDD& h) {
            std::unique_ptr<TPasta> pasta;
            return Grande(h, pasta) && pasta->CriarPasta("sub");
        },
        BaseGrande);
    Injetar(
        "excluir no início",
        [](THDD& h) {
            std::unique_ptr<TPasta> pasta;
            return Grande(h, pasta) && pasta->ExcluirEntrada(*pasta->Procurar("nome_1"));
        },
        BaseGrande);
    Injetar(
        "renomear no início",
        [](THDD& h) {
            std::unique_ptr<TPasta> pasta;
            return Grande(h, pasta) &&
                   pasta->RenomearEntrada(*pasta->Procurar("nome_0"), std::string(250, 'z'));
        },
        BaseGrande);
}

}  // namespace
