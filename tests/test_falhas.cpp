// Every operation that writes, with write k failing and with every write after write k lost:
// the disk afterwards shows the old state or the new one, and mounts.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "disk/TParticao.h"
#include "pfs/Caminhos.h"
#include "pfs/TPasta.h"
#include "pfs/Verificador.h"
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

// What the disk checker finds on the disk.
RelatorioVerificacao Verificar(Dispositivo& d) {
    Montagem m(d, Midia::Imagem, Acesso::SomenteLeitura);
    return VerificarDisco(*m.hdd);
}
std::string Linhas(const RelatorioVerificacao& r) {
    std::string t;
    for (const Problema& p : r.problemas) t += p.Linha() + "\n";
    return t;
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
        if (!p->Raiz->AdicionarArquivo(
                ArquivoTemporario("antigo" + std::to_string(i), BytesAleatorios(9000 * i, i))))
            std::abort();
    if (!p->Raiz->CriarPasta("pasta")) std::abort();
    auto pasta = AbrirPasta(*p, "/pasta");
    if (!pasta || !(*pasta)->AdicionarArquivo(ArquivoTemporario("dentro", BytesAleatorios(20000, 9))))
        std::abort();
    return d;
}

enum class Modo { FalharGravacao, CortarAposGravacao, CortarAposDescarga };

const char* Nome(Modo m) {
    switch (m) {
        case Modo::FalharGravacao:
            return "falha na gravação";
        case Modo::CortarAposGravacao:
            return "corte após a gravação";
        case Modo::CortarAposDescarga:
            return "corte após a descarga";
    }
    return "";
}

// The base with `n` small files added to /pasta, each then renamed by `nome`.
std::unique_ptr<DispositivoMemoria> BaseComPasta(int n, std::string (*nome)(int)) {
    auto d = Base();
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    auto pasta = p ? AbrirPasta(*p, "/pasta") : Falha{""};
    if (!pasta) std::abort();
    const std::string origem = ArquivoTemporario("um", BytesAleatorios(10, 1));
    for (int i = 0; i < n; ++i) {
        if (!(*pasta)->AdicionarArquivo(origem)) std::abort();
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
    const auto limpa = base->Copia();
    DispositivoFalho contador(*limpa);
    {
        Montagem m(contador);
        ASSERT_TRUE(op(*m.hdd)) << m.relator->Todas();
    }
    ASSERT_GT(contador.Gravacoes(), 0u);
    ASSERT_TRUE(LerEstado(*limpa, depois));
    ASSERT_NE(antes, depois);
    EXPECT_EQ(Linhas(Verificar(*base)), "");
    EXPECT_EQ(Linhas(Verificar(*limpa)), "");
    for (const Modo modo : {Modo::FalharGravacao, Modo::CortarAposGravacao, Modo::CortarAposDescarga}) {
        const uint64_t n = modo == Modo::CortarAposDescarga ? contador.Descargas() : contador.Gravacoes();
        for (uint64_t k = 1; k <= n; ++k) {
            const auto copia = base->Copia();
            DispositivoFalho f(*copia);
            if (modo == Modo::FalharGravacao) f.FalharGravacao(k);
            if (modo == Modo::CortarAposGravacao) f.CortarAposGravacao(k);
            if (modo == Modo::CortarAposDescarga) f.CortarAposDescarga(k);
            {
                Montagem m(f);
                const bool ok = op(*m.hdd);
                if (modo == Modo::FalharGravacao) {
                    EXPECT_FALSE(ok) << "a gravação " << k << " falhou, mas a operação disse que deu certo";
                }
            }
            // The next mount replays what the log holds.
            Estado estado;
            ASSERT_TRUE(LerEstado(*copia, estado)) << Nome(modo) << " " << k;
            EXPECT_TRUE(estado == antes || estado == depois)
                << Nome(modo) << " " << k << " deixou um estado intermediário";
            EXPECT_EQ(Linhas(Verificar(*copia)), "") << Nome(modo) << " " << k;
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
    Injetar("excluir",
            [](THDD& h) { return P(h) && P(h)->Raiz->ExcluirEntrada(*P(h)->Raiz->Procurar("antigo3")); });
}

TEST(Falhas, Renomear) {
    Injetar("renomear", [](THDD& h) {
        return P(h) && P(h)->Raiz->RenomearEntrada(*P(h)->Raiz->Procurar("antigo1"), std::string(240, 'r'));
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
    auto r = p ? AbrirPasta(*p, "/pasta") : Falha{""};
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
            return Grande(h, pasta) && pasta->AdicionarArquivo(origem);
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
