// Creating and removing partitions with write k failing, or every write after write k (or after
// flush k) lost: a walk from sector 0 always reads the whole chain, the other partitions keep every
// file, and the checker finds nothing but the states that a cut between header writes leaves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include <fmt/format.h>

#include "checker/Verificador.h"
#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

constexpr int64_t MiB = 1 << 20;

using Arvores = std::map<std::string, Arvore>;

// 8 GiB initialised; +A 1 GiB removed again (a 1 GiB hole), +B 1024 + 512 MiB with files, +C 128
// MiB removed again (a 128 MiB hole), +D 128 MiB, +E 256 MiB and +F 512 MiB with files.
// Never changed: each case works on copies.
DispositivoMemoria& Base() {
    static const auto base = [] {
        auto d = DiscoInicializado(8ull << 30);
        {
            Montagem m(*d);
            for (const auto& [nome, mb] :
                 {std::pair{"+A", 1024}, {"+B", 1536}, {"+C", 128}, {"+D", 128}, {"+E", 256}, {"+F", 512}})
                if (!m.hdd->CriarParticao(nome, mb * MiB)) std::abort();
        }
        Montagem cheia(*d);
        for (const char* nome : {"+B", "+D", "+F"}) {
            TParticao* p = cheia.Particao(nome);
            if (!p ||
                !AdicionarArquivo(*p->Raiz(),
                                  ArquivoTemporario(std::string("f") + nome, BytesAleatorios(30000, 7))) ||
                !p->Raiz()->CriarPasta("pasta"))
                std::abort();
        }
        for (const char* nome : {"+A", "+C"})
            if (!cheia.hdd->RemoverParticao(*cheia.hdd->ProcurarParticao(nome))) std::abort();
        return d;
    }();
    return *base;
}

// The trees of every PFS partition that mounts, by name; the partitions that do not, as empty trees.
Arvores LerArvores(Dispositivo& d) {
    Montagem m(d, Midia::Imagem, Acesso::SomenteLeitura);
    Arvores a;
    for (int i = 0; m.aberto && i < m.hdd->Quantidade(); ++i) {
        TParticao& p = m.hdd->Particao(i);
        auto arvore = p.Montar() ? LerArvore(p) : Resultado<Arvore>(Arvore{});
        a[p.Nome()] = arvore ? *arvore : Arvore{};
    }
    return a;
}

// The sectors of a partition's pieces on a disk; empty when it is not there.
std::set<uint64_t> Setores(Dispositivo& d, const std::string& nome) {
    Montagem m(d, Midia::Imagem, Acesso::SomenteLeitura);
    std::set<uint64_t> s;
    if (TParticao* p = m.hdd->ProcurarParticao(nome)) {
        s.insert(p->InicioPedaco(0) / 512);
        for (int k = 1; k <= p->QtdSub(); ++k) s.insert(p->InicioPedaco(static_cast<uint8_t>(k)) / 512);
    }
    return s;
}

struct Operacao {
    const char* nome;
    std::string particao;  // the one created or removed
    std::function<bool(THDD&)> fazer;
    bool cria;
};

// What a cut may leave, besides warnings (a `prev` not rewritten yet, sub-partition headers the
// main's table still names past its count): while creating, the new
// partition without a file system (its superblock is written last) and a sub-partition header its
// main piece does not list yet; while removing, the partition's sub-partition headers its main piece
// no longer lists, and its file system counting more sub-partitions than its map.
bool Aceito(const Problema& p, const Operacao& op, const std::set<uint64_t>& pedacos) {
    if (p.Peso() != Gravidade::Problema) return p.regra == Regra::ApaAnel || p.regra == Regra::ApaSubPendente;
    if (p.regra == Regra::ApaTabelaSub)
        return p.lugar.tipo == TipoLugar::Setor && pedacos.count(p.lugar.setor) &&
               p.achado.codigo == Codigo::ApaSubSemTabela;
    const bool noSuperbloco = p.lugar.tipo == TipoLugar::Superbloco && p.lugar.particao == op.particao;
    if (op.cria) return p.regra == Regra::PfsSuperbloco && noSuperbloco;
    return p.regra == Regra::PfsSubParticoes && noSuperbloco;
}

enum class Modo { FalharGravacao, CortarAposGravacao, CortarAposDescarga };

// Finishes what a cut left half done: a half-made partition removed, a removal run again. The map
// is then clean of problems.
void Completar(DispositivoMemoria& d, const Operacao& op) {
    Montagem m(d);
    TParticao* p = m.hdd->ProcurarParticao(op.particao);
    if (p && (!op.cria || !p->Montar())) {
        ASSERT_TRUE(m.hdd->RemoverParticao(*p)) << m.relator->Todas();
    }
    Montagem depois(d, Midia::Imagem, Acesso::SomenteLeitura);
    const RelatorioVerificacao r = VerificarDisco(*depois.hdd);
    std::string linhas;
    for (const Problema& x : r.problemas) linhas += LinhaDoProblema(x) + "\n";
    EXPECT_TRUE(r.Limpo()) << linhas;
}

void Injetar(const Operacao& op) {
    SCOPED_TRACE(op.nome);
    const Arvores antes = LerArvores(Base());
    const auto limpa = Base().Copia();
    DispositivoFalho contador(*limpa);
    {
        Montagem m(contador);
        ASSERT_TRUE(op.fazer(*m.hdd)) << m.relator->Todas();
    }
    const std::vector<std::string> mapaFinal = DescreverMapa(*limpa);
    std::set<uint64_t> pedacos = Setores(*limpa, op.particao);
    const std::set<uint64_t> antigos = Setores(Base(), op.particao);
    pedacos.insert(antigos.begin(), antigos.end());
    ASSERT_FALSE(pedacos.empty());
    for (const Modo modo : {Modo::FalharGravacao, Modo::CortarAposGravacao, Modo::CortarAposDescarga}) {
        const uint64_t n = modo == Modo::CortarAposDescarga ? contador.Descargas() : contador.Gravacoes();
        for (uint64_t k = 1; k <= n; ++k) {
            SCOPED_TRACE(fmt::format("modo {}, k = {}", static_cast<int>(modo), k));
            const auto copia = Base().Copia();
            DispositivoFalho f(*copia);
            if (modo == Modo::FalharGravacao) f.FalharGravacao(k);
            if (modo == Modo::CortarAposGravacao) f.CortarAposGravacao(k);
            if (modo == Modo::CortarAposDescarga) f.CortarAposDescarga(k);
            {
                Montagem m(f);
                const bool ok = op.fazer(*m.hdd);
                if (modo == Modo::FalharGravacao) {
                    EXPECT_FALSE(ok);
                }
            }
            // The whole chain reads, and every other partition is as it was.
            Montagem m(*copia, Midia::Imagem, Acesso::SomenteLeitura);
            ASSERT_TRUE(m.aberto) << m.relator->Todas();
            EXPECT_FALSE(m.hdd->LerCadeia().interrupcao);
            Arvores agora = LerArvores(*copia);
            Arvores esperado = antes;
            agora.erase(op.particao);
            esperado.erase(op.particao);
            EXPECT_EQ(agora, esperado);
            for (const Problema& p : VerificarDisco(*m.hdd).problemas)
                EXPECT_TRUE(Aceito(p, op, pedacos)) << LinhaDoProblema(p);
            // Nothing lost after the last write (or flush): the operation's whole result.
            if (k == n && modo != Modo::FalharGravacao) {
                EXPECT_EQ(DescreverMapa(*copia), mapaFinal);
            }
            Completar(*copia, op);
        }
    }
}

bool Criar(THDD& h, const char* nome, int64_t mb) {
    return static_cast<bool>(h.CriarParticao(nome, mb * MiB));
}
bool Remover(THDD& h, const char* nome) {
    TParticao* p = h.ProcurarParticao(nome);
    return p && static_cast<bool>(h.RemoverParticao(*p));
}

TEST(FalhasMapa, CriarNumEspacoDividido) {
    // 512 + 256: the 1 GiB hole halved for the main piece, its upper half halved for the sub-partition.
    Injetar({"criar 768 MB", "+N", [](THDD& h) { return Criar(h, "+N", 768); }, true});
}

TEST(FalhasMapa, CriarComEnchimentoNoFim) {
    // 1024 + 1024 + 512: the hole taken whole, a sub-partition behind padding at the end, the last
    // one in that padding.
    Injetar({"criar 2560 MB", "+N", [](THDD& h) { return Criar(h, "+N", 2560); }, true});
}

TEST(FalhasMapa, RemoverComJuncao) {
    // +D joins the 128 MiB hole before it.
    Injetar({"remover +D", "+D", [](THDD& h) { return Remover(h, "+D"); }, false});
}

TEST(FalhasMapa, RemoverNoMeioComSubParticao) {
    Injetar({"remover +B", "+B", [](THDD& h) { return Remover(h, "+B"); }, false});
}

TEST(FalhasMapa, RemoverOUltimo) {
    Injetar({"remover +F", "+F", [](THDD& h) { return Remover(h, "+F"); }, false});
}

}  // namespace
