// Growing a partition as the console does (sub-partitions added where a new piece would go, their
// bitmaps and both superblocks written) and shrinking one by its last, empty sub-partitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "checker/Verificador.h"
#include "pc/AdicaoPc.h"
#include "pfs/montagem/Redimensionar.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Layout.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

constexpr int64_t MiB = 1 << 20;
constexpr uint64_t GiB = 1ull << 30;

// The header as the map's rules make it, whatever its time of creation.
ApaHeader SemData(ApaHeader h) {
    h.created = PfsTime{};
    h.checksum = 0;
    return h;
}

std::vector<std::byte> Ler(Dispositivo& d, uint64_t pos, size_t n) {
    std::vector<std::byte> b(n);
    EXPECT_TRUE(d.LerSetores(pos, b));
    return b;
}

Resultado<AumentoFeito> Aumentar(Dispositivo& d, const char* nome, int64_t mb,
                                 std::string* relato = nullptr) {
    Montagem m(d);
    TParticao* p = m.hdd->ProcurarParticao(nome);
    if (!p) return Falha(Codigo::Externo).Motivo("sem a partição");
    auto r = m.hdd->AumentarParticao(*p, mb * MiB);
    if (relato) *relato = m.relator->Todas();
    return r;
}

// 1 GiB grown by 2 GiB on a 40 GiB disk: two 1 GiB sub-partitions behind it, every header, bitmap
// and superblock byte what creating 3 GiB there makes (only the times of creation differ); the
// console's driver counts them at once.
TEST(Aumentar, UmGiBMaisDoisNumDiscoDe40GiB) {
    auto crescido = DiscoInicializado(40 * GiB);
    auto criado = crescido->Copia();
    {
        Montagem m(*crescido);
        ASSERT_TRUE(m.hdd->CriarParticao("+A", 1024 * MiB));
        Montagem n(*criado);
        ASSERT_TRUE(n.hdd->CriarParticao("+A", 3072 * MiB));
    }
    std::string relato;
    const auto feito = Aumentar(*crescido, "+A", 2048, &relato);
    ASSERT_TRUE(feito) << relato;
    EXPECT_EQ(feito->bytesAntes, GiB);
    EXPECT_EQ(feito->bytesDepois, 3 * GiB);
    EXPECT_EQ(feito->parada, ParadaAumento::Nenhuma);
    ASSERT_EQ(feito->novos.size(), 2u);
    EXPECT_EQ(feito->novos[0].inicio, 0x600000u);
    EXPECT_EQ(feito->novos[1].inicio, 0x800000u);

    const std::vector<std::string> mapa = DescreverMapa(*crescido);
    EXPECT_EQ(std::vector<std::string>(mapa.begin() + 5, mapa.end()),
              (std::vector<std::string>{"+A 2048 1024", "+A/1 3072 1024", "+A/2 4096 1024"}));
    for (const uint32_t setor : {0u, 0x200000u, 0x400000u, 0x600000u, 0x800000u}) {
        SCOPED_TRACE(setor);
        const ApaHeader h = CabecalhoEm(*crescido, setor);
        EXPECT_TRUE(ApaChecksumCorreto(h));
        const ApaHeader a = SemData(h), b = SemData(CabecalhoEm(*criado, setor));
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    }
    const ApaHeader sub = CabecalhoEm(*crescido, 0x800000);
    EXPECT_EQ(sub.flags, 1);
    EXPECT_EQ(sub.mainStart, 0x400000u);
    EXPECT_EQ(sub.subIndex, 2u);
    EXPECT_EQ(sub.version, kApaVersaoConsole);
    EXPECT_EQ(CabecalhoEm(*crescido, 0x400000).subCount, 2u);
    EXPECT_EQ(CabecalhoEm(*crescido, 0).prev, 0x800000u);
    // Both superblocks with the new count, and each new bitmap whole (zones 0 to 2 used, 1 and 2
    // the bitmap), as a format of 3 GiB writes them.
    const uint64_t a = 0x400000ull * 512;
    EXPECT_EQ(Ler(*crescido, a + 512 * 8192, 1024), Ler(*criado, a + 512 * 8192, 1024));
    EXPECT_EQ(Ler(*crescido, a + 512 * 8192, 1024)[20], std::byte{2});
    for (const uint64_t s : {0x600000ull * 512, 0x800000ull * 512}) {
        const auto bitmap = Ler(*crescido, s + 8192, 2 * 8192);
        EXPECT_EQ(bitmap, Ler(*criado, s + 8192, 2 * 8192));
        EXPECT_EQ(bitmap[0], std::byte{0x07});
        EXPECT_TRUE(
            std::all_of(bitmap.begin() + 1, bitmap.end(), [](std::byte x) { return x == std::byte{0}; }));
    }
    EXPECT_EQ(Achados(*crescido), "");
}

// 1 GiB grown by 3 GiB on a disk whose free space lies in holes of 1 GiB, 1 GiB, 512 and 512 MiB:
// each sub-partition in a hole, the first ones before the main piece in the chain.
TEST(Aumentar, TresGiBNosBuracos) {
    auto d = DiscoComBuracos();
    std::string relato;
    // 4 GiB do not fit: the 3 GiB that do are added, and the rest is said.
    {
        auto copia = d->Copia();
        const auto feito = Aumentar(*copia, "+B", 4096, &relato);
        ASSERT_TRUE(feito) << relato;
        EXPECT_EQ(feito->parada, ParadaAumento::DiscoCheio);
        EXPECT_EQ(feito->bytesDepois, 4 * GiB);
        ASSERT_TRUE(feito->motivoParada);
        EXPECT_EQ(feito->motivoParada->ClasseDaFalha(), Classe::SemEspaco)
            << TextoDaFalha(*feito->motivoParada);
    }
    const auto feito = Aumentar(*d, "+B", 3072, &relato);
    ASSERT_TRUE(feito) << relato;
    EXPECT_EQ(feito->parada, ParadaAumento::Nenhuma);
    const std::vector<std::string> esperado = {
        "__mbr 0 128",    "__net 128 128", "__system 256 256", "__sysconf 512 512", "__common 1024 1024",
        "+B/1 2048 1024", "+B 3072 1024",  "+B/2 4096 1024",   "+D 5120 1024",      "+B/3 6144 512",
        "+F 6656 512",    "+B/4 7168 512", "+H 7680 512"};
    EXPECT_EQ(DescreverMapa(*d), esperado);
    EXPECT_EQ(Achados(*d), "");
    // Nothing is left for a further grow.
    const auto cheio = Aumentar(*d, "+B", 128, &relato);
    ASSERT_FALSE(cheio);
    EXPECT_EQ(cheio.falha().ClasseDaFalha(), Classe::SemEspaco);
}

// Adds a PC file of that content to the folder; the PC file is removed again.
testing::AssertionResult Adicionar(TPasta& pasta, const std::string& nome,
                                   const std::vector<std::byte>& conteudo) {
    const std::string caminho = ArquivoTemporario(nome, conteudo);
    const Status s = AdicionarArquivo(pasta, caminho);
    std::filesystem::remove(caminho);
    if (!s) return testing::AssertionFailure() << s.falha();
    return testing::AssertionSuccess();
}

// The files stay byte for byte, and the new space holds a file larger than the old free space.
TEST(Aumentar, ArquivosFicamEONovoEspacoServe) {
    auto d = DiscoInicializado(8 * GiB);
    Estado antes;
    ASSERT_TRUE(Montagem(*d).hdd->CriarParticao("+A", 128 * MiB));
    int64_t livreAntes = 0;
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+A");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(Adicionar(*p->Raiz(), "um.bin", BytesAleatorios(100 << 20, 1)));
        ASSERT_TRUE(p->Raiz()->CriarPasta("pasta"));
        livreAntes = p->TamanhoLivre();
    }
    ASSERT_TRUE(LerEstado(*d, antes));
    std::string relato;
    ASSERT_TRUE(Aumentar(*d, "+A", 256, &relato)) << relato;
    Estado depois;
    ASSERT_TRUE(LerEstado(*d, depois));
    EXPECT_EQ(depois, antes);
    Montagem m(*d);
    TParticao* p = m.Particao("+A");
    ASSERT_NE(p, nullptr) << m.relator->Todas();
    EXPECT_EQ(p->Estado(), EstadoParticao::Montada) << p->Motivo();
    EXPECT_EQ(p->QtdSub(), 1);
    EXPECT_EQ(p->TamanhoLivre() - livreAntes, 256 * MiB - 2 * 8192);  // the sub-partition's header and bitmap
    const auto grande = BytesAleatorios(static_cast<size_t>(livreAntes) + (20 << 20), 2);
    ASSERT_TRUE(Adicionar(*p->Raiz(), "grande.bin", grande)) << m.relator->Todas();
    std::vector<std::byte> lido;
    ASSERT_TRUE(p->Raiz()->Procurar("grande.bin")->LerConteudo(lido));
    EXPECT_TRUE(lido == grande);
    EXPECT_EQ(Achados(*d), "");
}

// 64 sub-partitions stop it: what fits before them is added and the stop said; with 64 already,
// nothing.
TEST(Aumentar, SessentaEQuatroSubParticoes) {
    auto d = DiscoFormatado(12 * GiB, {{"+P", k128MiB, std::vector<uint32_t>(63, k128MiB)}});
    std::string relato;
    const auto feito = Aumentar(*d, "+P", 384, &relato);
    ASSERT_TRUE(feito) << relato;
    EXPECT_EQ(feito->parada, ParadaAumento::LimiteSubs);
    ASSERT_EQ(feito->novos.size(), 1u);
    EXPECT_EQ(feito->novos[0].setores, 2 * k128MiB);
    EXPECT_EQ(Achados(*d), "");
    const auto nada = Aumentar(*d, "+P", 128, &relato);
    ASSERT_FALSE(nada);
    EXPECT_EQ(nada.falha().ClasseDaFalha(), Classe::SemEspaco);
    EXPECT_NE(relato.find("64 sub-partições"), std::string::npos) << relato;
}

// A sub-partition header a cut left behind (the table names it past its count) is taken back as
// the next piece, in its place; one that is no piece a driver makes is refused, nothing written.
TEST(Aumentar, RetomaASubParticaoDeixadaPorUmCorte) {
    for (const bool valido : {true, false}) {
        SCOPED_TRACE(valido);
        auto d = DiscoFormatado(2 * GiB, {{"+P", k128MiB, {k128MiB}}, {"+Q", k128MiB, {}}});
        // The map and both superblocks count no sub-partition; the header and the entry stay.
        ApaHeader p = CabecalhoEm(*d, k128MiB);
        p.subCount = 0;
        ApaChecksum(p);
        ASSERT_TRUE(d->GravarSetores(uint64_t{k128MiB} * 512, BytesDe(p)));
        auto sb = Ler(*d, uint64_t{k128MiB} * 512 + 512 * 8192, 1024);
        sb[20] = sb[512 + 20] = std::byte{0};
        ASSERT_TRUE(d->GravarSetores(uint64_t{k128MiB} * 512 + 512 * 8192, sb));
        if (!valido) {
            ApaHeader sub = CabecalhoEm(*d, 2 * k128MiB);
            sub.length = k128MiB - 0x4000;  // 120 MiB
            ApaChecksum(sub);
            ASSERT_TRUE(d->GravarSetores(uint64_t{2 * k128MiB} * 512, BytesDe(sub)));
        }
        ASSERT_NE(Achados(*d).find(valido ? "fora da contagem" : "que nenhuma tabela lista"),
                  std::string::npos)
            << Achados(*d);
        const auto antes = d->Copia();
        std::string relato;
        const auto feito = Aumentar(*d, "+P", 128, &relato);
        if (!valido) {
            ASSERT_FALSE(feito);
            EXPECT_EQ(feito.falha().codigo, Codigo::SubDeixadaInvalida);
            EXPECT_TRUE(d->IgualA(*antes));
            continue;
        }
        ASSERT_TRUE(feito) << relato;
        ASSERT_EQ(feito->novos.size(), 1u);
        EXPECT_EQ(feito->novos[0].inicio, 2 * k128MiB);
        EXPECT_EQ(DescreverMapa(*d),
                  (std::vector<std::string>{"__mbr 0 128", "+P 128 128", "+P/1 256 128", "+Q 384 128"}));
        EXPECT_EQ(Achados(*d), "");
    }
}

TEST(Aumentar, Recusados) {
    struct Caso {
        const char* particao;
        int64_t mb;
        Classe classe;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"+P", 100, Classe::Geral, "não é um múltiplo positivo de 128 MB"},
                          Caso{"+P", 0, Classe::Geral, "não é um múltiplo positivo de 128 MB"},
                          Caso{"__common", 128, Classe::Recusado, "partições do próprio console"},
                          Caso{"PP.JOGO", 128, Classe::Recusado, "não é uma partição PFS"}}) {
        SCOPED_TRACE(c.particao);
        auto d = DiscoFormatado(
            4 * GiB,
            {{"+P", k128MiB, {}}, {"__common", k128MiB, {}}, {"PP.JOGO", k128MiB, {}, kApaTipoJogoHdl}});
        const auto antes = d->Copia();
        std::string relato;
        const auto r = Aumentar(*d, c.particao, c.mb, &relato);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.falha().ClasseDaFalha(), c.classe);
        EXPECT_NE(relato.find(c.mensagem), std::string::npos) << relato;
        EXPECT_TRUE(d->IgualA(*antes));
    }
}

// 128 + 256 + 128 MiB with a file in the main piece and the first sub-partition.
std::unique_ptr<DispositivoMemoria> ParaReduzir() {
    auto d = DiscoFormatado(2 * GiB, {{"+P", k128MiB, {2 * k128MiB, k128MiB}}, {"+Q", k128MiB, {}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    if (!p || !Adicionar(*p->Raiz(), "cheio.bin", BytesAleatorios(130 << 20, 3))) std::abort();
    return d;
}

// Only whole last sub-partitions that hold nothing go: the size that is not their sum and the one
// whose pieces hold a file are refused, saying why, and nothing is written.
TEST(Reduzir, SoAsUltimasSubParticoesVazias) {
    auto d = ParaReduzir();
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(*ZonasEmUso(*p, 2), 0u);
        ASSERT_GT(*ZonasEmUso(*p, 1), 0u);
    }
    struct Caso {
        int64_t mb;
        Classe classe;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{256, Classe::Geral, "dá para tirar 128, 384 MB"},
                          Caso{384, Classe::Recusado, "que teriam de ser movidos antes"}}) {
        SCOPED_TRACE(c.mb);
        const auto antes = d->Copia();
        Montagem m(*d);
        const auto r = m.hdd->ReduzirParticao(*m.hdd->ProcurarParticao("+P"), c.mb * MiB);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.falha().ClasseDaFalha(), c.classe);
        EXPECT_TRUE(m.relator->Contem(c.mensagem)) << m.relator->Todas();
        EXPECT_TRUE(d->IgualA(*antes));
    }
    Estado antes;
    ASSERT_TRUE(LerEstado(*d, antes));
    const ApaHeader principal = CabecalhoEm(*d, k128MiB);
    {
        Montagem m(*d);
        const auto r = m.hdd->ReduzirParticao(*m.hdd->ProcurarParticao("+P"), 128 * MiB);
        ASSERT_TRUE(r) << m.relator->Todas();
        EXPECT_EQ(*r, uint64_t{384} << 20);
    }
    // The count lowered, the table left as it was; the piece is free space before +Q.
    ApaHeader depois = CabecalhoEm(*d, k128MiB);
    EXPECT_EQ(depois.subCount, 1u);
    EXPECT_EQ(std::memcmp(&depois.subs, &principal.subs, sizeof depois.subs), 0);
    EXPECT_EQ(DescreverMapa(*d), (std::vector<std::string>{"__mbr 0 128", "+P 128 128", "+P/1 256 256",
                                                           "__empty 512 128", "+Q 640 128"}));
    EXPECT_EQ(Ler(*d, uint64_t{k128MiB} * 512 + 512 * 8192, 1024)[20], std::byte{1});
    Estado agora;
    ASSERT_TRUE(LerEstado(*d, agora));
    EXPECT_EQ(agora, antes);
    EXPECT_EQ(Achados(*d), "");
}

// What a cut may leave while a size changes: warnings (a `prev` not rewritten yet, a sub-partition
// the table names but does not count, a superblock that counts fewer empty ones) and a round of
// the log for the next mount to replay.
testing::AssertionResult SoAvisosDeCorte(const RelatorioVerificacao& r) {
    for (const Problema& p : r.problemas) {
        if (p.Peso() == Gravidade::Nota || p.regra == Regra::ApaAnel || p.regra == Regra::ApaSubPendente ||
            p.regra == Regra::PfsAumento || p.regra == Regra::PfsDiario)
            continue;
        return testing::AssertionFailure() << LinhaDoProblema(p);
    }
    return testing::AssertionSuccess();
}

// Once the change is complete: no problem, and of the warnings only a `prev` a cut left stale.
testing::AssertionResult Completo(const RelatorioVerificacao& r) {
    for (const Problema& p : r.problemas)
        if (p.Peso() != Gravidade::Nota && p.regra != Regra::ApaAnel)
            return testing::AssertionFailure() << LinhaDoProblema(p);
    return testing::AssertionSuccess();
}

uint64_t Tamanho(Dispositivo& d, const char* nome) {
    Montagem m(d, Midia::Imagem, Acesso::SomenteLeitura);
    TParticao* p = m.hdd->ProcurarParticao(nome);
    return p ? p->TamanhoTotal() : 0;
}

struct CasoCorte {
    const char* nome;
    std::function<std::unique_ptr<DispositivoMemoria>()> base;
    const char* particao;
    int64_t mb;                      // > 0: grow; < 0: shrink
    std::vector<uint64_t> tamanhos;  // what a cut may leave, in MiB: the old size, then each step
};

// Write k failing, or every write after write k (or flush k) lost: every partition keeps its
// files, the checker finds no problem, and the partition has its old size or one of the steps
// on the way. A writable mount then finishes a grow the superblocks did not hear of, and running
// the change again for what is left gives the disk the whole change left.
void Cortar(const CasoCorte& c) {
    SCOPED_TRACE(c.nome);
    const auto base = c.base();
    Estado antes;
    ASSERT_TRUE(LerEstado(*base, antes));
    auto mudar = [&](THDD& h, int64_t mb) {
        TParticao* p = h.ProcurarParticao(c.particao);
        if (!p) return false;
        return mb > 0 ? static_cast<bool>(h.AumentarParticao(*p, mb * MiB))
                      : static_cast<bool>(h.ReduzirParticao(*p, -mb * MiB));
    };
    const auto fim = Aplicado(*base, [&](THDD& h) { return mudar(h, c.mb); });
    ASSERT_TRUE(fim);
    ASSERT_EQ(Tamanho(*fim, c.particao) >> 20, c.tamanhos.back());
    ParaCadaCorte(
        *base, [&](THDD& h) { return mudar(h, c.mb); },
        [&](Modo modo, uint64_t k, bool ok, DispositivoMemoria& d) {
            SCOPED_TRACE(std::string(Nome(modo)) + ", k = " + std::to_string(k));
            if (modo == Modo::FalharGravacao) {
                EXPECT_FALSE(ok);
            }
            EXPECT_TRUE(SoAvisosDeCorte(Verificar(d)));
            const uint64_t mb = Tamanho(d, c.particao) >> 20;
            const auto passo = std::find(c.tamanhos.begin(), c.tamanhos.end(), mb);
            ASSERT_NE(passo, c.tamanhos.end()) << mb << " MB";
            Estado agora;
            // Mounted for writing: the log replayed, a grow finished.
            ASSERT_TRUE(LerEstado(d, agora));
            EXPECT_EQ(agora, antes);
            const RelatorioVerificacao montado = Verificar(d);
            EXPECT_TRUE(montado.Limpo()) << Linhas(montado);
            for (const Problema& p : montado.problemas) EXPECT_NE(p.regra, Regra::PfsAumento);
            const int64_t falta = (static_cast<int64_t>(c.tamanhos.back()) - static_cast<int64_t>(mb));
            if (falta != 0) {
                Montagem m(d);
                ASSERT_TRUE(mudar(*m.hdd, falta)) << m.relator->Todas();
            }
            // A piece being taken away when the cut came may still be named by the table past its
            // count: the next shrink removes it first.
            {
                Montagem m(d);
                TParticao* p = m.hdd->ProcurarParticao(c.particao);
                ASSERT_NE(p, nullptr);
                ASSERT_TRUE(m.hdd->RemoverSubsNaoContadas(static_cast<uint32_t>(p->InicioPedaco(0) / 512),
                                                          p->Nome()));
            }
            EXPECT_EQ(DescreverMapa(d), DescreverMapa(*fim));
            EXPECT_TRUE(Completo(Verificar(d)));
        });
}

// 8 GiB, +A of 128 MiB with files at 2 GiB.
std::unique_ptr<DispositivoMemoria> BaseAnexar() {
    auto d = DiscoInicializado(8 * GiB);
    if (!Montagem(*d).hdd->CriarParticao("+A", 128 * MiB)) std::abort();
    Montagem m(*d);
    TParticao* a = m.Particao("+A");
    if (!a || !AdicionarArquivo(*a->Raiz(), ArquivoTemporario("a.bin", BytesAleatorios(30000, 4))) ||
        !a->Raiz()->CriarPasta("pasta"))
        std::abort();
    return d;
}

// 128 + 256 + 128 MiB, a file in the main piece only.
std::unique_ptr<DispositivoMemoria> ParaReduzirVazia() {
    auto d = DiscoFormatado(2 * GiB, {{"+P", k128MiB, {2 * k128MiB, k128MiB}}, {"+Q", k128MiB, {}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    if (!p || !AdicionarArquivo(*p->Raiz(), ArquivoTemporario("p.bin", BytesAleatorios(30000, 6))))
        std::abort();
    return d;
}

// The disk of holes, with files in +B and +D.
std::unique_ptr<DispositivoMemoria> BaseBuracos() {
    auto d = DiscoComBuracos();
    Montagem m(*d);
    for (const char* nome : {"+B", "+D"}) {
        TParticao* p = m.Particao(nome);
        if (!p || !AdicionarArquivo(*p->Raiz(), ArquivoTemporario(nome + 1, BytesAleatorios(30000, 5))))
            std::abort();
    }
    return d;
}

TEST(CortesAoRedimensionar, AumentarComEnchimentoEReuso) {
    // 1 GiB behind padding of 128, 256 and 512 MiB, then 128 MiB in the first padding piece.
    Cortar({"crescer 1152 MB", BaseAnexar, "+A", 1152, {128, 1152, 1280}});
}

TEST(CortesAoRedimensionar, AumentarNosBuracos) {
    Cortar({"crescer 3072 MB nos buracos", BaseBuracos, "+B", 3072, {1024, 2048, 3072, 3584, 4096}});
}

TEST(CortesAoRedimensionar, Reduzir) {
    Cortar({"reduzir 384 MB", ParaReduzirVazia, "+P", -384, {512, 384, 128}});
}

}  // namespace
