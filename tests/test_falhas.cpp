// Every operation that writes, with write k failing and with every write after write k lost:
// the disk afterwards shows the old state or the new one, and mounts.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "disk/TParticao.h"
#include "pfs/Caminhos.h"
#include "pfs/TPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

using Estado = std::map<std::string, Arvore>;  // every partition's tree by its name
using Operacao = std::function<bool(THDD&)>;

// Mounts every partition of the disk and reads all of it; a failure to do so is a failure.
testing::AssertionResult LerEstado(Dispositivo& d, Estado& estado) {
    Montagem m(d);
    if (!m.aberto) return testing::AssertionFailure() << "o disco não abre: " << m.relator->Todas();
    for (int i = 0; i < m.hdd->Quantidade(); ++i) {
        TParticao& p = m.hdd->Particao(i);
        if (!p.Montar()) return testing::AssertionFailure() << p.Nome << " não monta: " << m.relator->Todas();
        auto a = LerArvore(p);
        if (!a) return testing::AssertionFailure() << p.Nome << ": " << a.falha().texto;
        estado[p.Nome] = *a;
    }
    return testing::AssertionSuccess();
}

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
        if (!p->Raiz->AdicionarArquivo(ArquivoTemporario("antigo" + std::to_string(i), BytesAleatorios(9000 * i, i))))
            std::abort();
    if (!p->Raiz->CriarPasta("pasta")) std::abort();
    auto pasta = AbrirPasta(*p, "/pasta");
    if (!pasta || !(*pasta)->AdicionarArquivo(ArquivoTemporario("dentro", BytesAleatorios(20000, 9)))) std::abort();
    return d;
}

void Injetar(const char* nome, const Operacao& op) {
    SCOPED_TRACE(nome);
    const auto base = Base();
    Estado antes, depois;
    ASSERT_TRUE(LerEstado(*base, antes));
    const auto limpa = base->Copia();
    DispositivoFalho contador(*limpa);
    {
        Montagem m(contador);
        ASSERT_TRUE(op(*m.hdd)) << m.relator->Todas();
    }
    const uint64_t gravacoes = contador.Gravacoes();
    ASSERT_GT(gravacoes, 0u);
    ASSERT_TRUE(LerEstado(*limpa, depois));
    ASSERT_NE(antes, depois);
    for (uint64_t k = 1; k <= gravacoes; ++k) {
        for (const bool cortar : {false, true}) {
            const auto copia = base->Copia();
            DispositivoFalho f(*copia);
            if (cortar) {
                f.CortarAposGravacao(k);
            } else {
                f.FalharGravacao(k);
            }
            {
                Montagem m(f);
                const bool ok = op(*m.hdd);
                if (!cortar) {
                    EXPECT_FALSE(ok) << "a gravação " << k << " falhou, mas a operação disse que deu certo";
                }
            }
            Estado estado;
            ASSERT_TRUE(LerEstado(*copia, estado)) << (cortar ? "corte" : "falha") << " na gravação " << k;
            EXPECT_TRUE(estado == antes || estado == depois)
                << (cortar ? "corte" : "falha") << " na gravação " << k << " deixou um estado intermediário";
        }
    }
}

TEST(Falhas, AdicionarArquivo) {
    const std::string origem = ArquivoTemporario("novo.bin", BytesAleatorios(50000, 42));
    Injetar("adicionar", [&](THDD& h) { return P(h) && P(h)->Raiz->AdicionarArquivo(origem); });
}

TEST(Falhas, AdicionarArquivoNumaPastaDaSubParticao) {
    const std::string origem = ArquivoTemporario("novo2.bin", BytesAleatorios(9000, 43));
    Injetar("adicionar na pasta", [&](THDD& h) {
        auto pasta = P(h) ? AbrirPasta(*P(h), "/pasta") : Falha{"sem partição"};
        return pasta && (*pasta)->AdicionarArquivo(origem);
    });
}

TEST(Falhas, CriarPasta) {
    Injetar("criar pasta", [](THDD& h) { return P(h) && P(h)->Raiz->CriarPasta("nova"); });
}

TEST(Falhas, Excluir) {
    Injetar("excluir", [](THDD& h) { return P(h) && P(h)->Raiz->ExcluirEntrada(*P(h)->Raiz->Procurar("antigo3")); });
}

TEST(Falhas, Renomear) {
    Injetar("renomear", [](THDD& h) {
        return P(h) && P(h)->Raiz->RenomearEntrada(*P(h)->Raiz->Procurar("antigo1"), std::string(240, 'r'));
    });
}

TEST(Falhas, Formatar) {
    Injetar("formatar", [](THDD& h) { return h.ProcurarParticao("+P")->Formatar(); });
}

TEST(Falhas, CriarParticao) {
    Injetar("criar partição", [](THDD& h) { return h.CriarParticao("+NOVA", 512ll << 20); });
}

TEST(Falhas, RenomearParticao) {
    Injetar("renomear partição", [](THDD& h) { return h.ProcurarParticao("+P")->Renomear("+Q"); });
}

}  // namespace

namespace {

std::unique_ptr<DispositivoMemoria> BaseGrande() {
    auto d = DiscoFormatado(4ull << 30, {{"+P", k128MiB, {k128MiB}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    if (!p || !p->Raiz->CriarPasta("muitos")) std::abort();
    auto pasta = AbrirPasta(*p, "/muitos");
    const std::string origem = ArquivoTemporario("um", BytesAleatorios(10, 1));
    for (int i = 0; i < 400; ++i)
        if (!(*pasta)->AdicionarArquivo(origem)) std::abort();
    for (int i = 0; i < 400; ++i)
        if (!(*pasta)->RenomearEntrada((*pasta)->Entrada(2 + i), "nome_" + std::to_string(i))) std::abort();
    return d;
}

TEST(FalhasPastaGrande, RenomearNoInicioDeUmaPastaDeVariosSetores) {
    const auto base = BaseGrande();
    Estado antes;
    ASSERT_TRUE(LerEstado(*base, antes));
    const auto op = [](THDD& h) {
        auto pasta = P(h) ? AbrirPasta(*P(h), "/muitos") : Falha{"sem partição"};
        return pasta && (*pasta)->RenomearEntrada(*(*pasta)->Procurar("nome_0"), std::string(250, 'z'));
    };
    const auto limpa = base->Copia();
    DispositivoFalho contador(*limpa);
    { Montagem m(contador); ASSERT_TRUE(op(*m.hdd)); }
    Estado depois;
    ASSERT_TRUE(LerEstado(*limpa, depois));
    for (uint64_t k = 1; k <= contador.Gravacoes(); ++k) {
        for (const bool cortar : {false, true}) {
            const auto copia = base->Copia();
            DispositivoFalho f(*copia);
            if (cortar) {
                f.CortarAposGravacao(k);
            } else {
                f.FalharGravacao(k);
            }
            { Montagem m(f); (void)op(*m.hdd); }
            Estado estado;
            ASSERT_TRUE(LerEstado(*copia, estado)) << k;
            EXPECT_TRUE(estado == antes || estado == depois) << (cortar ? "corte" : "falha") << " na gravação " << k;
        }
    }
    std::cerr << "gravações: " << contador.Gravacoes() << "\n";
}

}  // namespace
