// Removing partitions as the console does: the end of the chain cut, other pieces left as
// "__empty" merged with their neighbours up to 512 MiB, and the holes reused by new partitions.
#include <gtest/gtest.h>

#include "checker/Verificador.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

constexpr int64_t MiB = 1 << 20;

// One step on a disk: a partition created (megabytes > 0) or removed, then the chain's lines
// from the first user piece on.
struct Passo {
    const char* nome;
    int64_t megabytes;  // 0: remove
    std::vector<std::string> mapa;
};

void Executar(DispositivoMemoria& d, const Passo& p) {
    SCOPED_TRACE(p.nome);
    {
        Montagem m(d);
        ASSERT_TRUE(m.aberto) << m.relator->Todas();
        if (p.megabytes > 0) {
            ASSERT_TRUE(m.hdd->CriarParticao(p.nome, p.megabytes * MiB)) << m.relator->Todas();
        } else {
            TParticao* alvo = m.hdd->ProcurarParticao(p.nome);
            ASSERT_NE(alvo, nullptr);
            ASSERT_TRUE(m.hdd->RemoverParticao(*alvo)) << m.relator->Todas();
        }
    }
    std::vector<std::string> mapa = DescreverMapa(d);
    ASSERT_GE(mapa.size(), 5u);
    mapa.erase(mapa.begin(), mapa.begin() + 5);  // __mbr and the console's four
    EXPECT_EQ(mapa, p.mapa);
    EXPECT_EQ(Achados(d), "");
}

// The console's worked sequence on 40 GiB (1 GiB, 768 MiB, 4 GiB, 10 GiB), then removals at the end
// and in the middle and creations that reuse the holes.
TEST(Remover, NoFimENoMeioEOsEspacosReaproveitados) {
    auto d = DiscoInicializado(40ull << 30);
    const std::vector<std::string> c = {"+C 4096 1024", "+C/1 5120 1024", "+C/2 6144 1024", "+C/3 7168 1024"};
    auto com = [&](std::vector<std::string> antes, const std::vector<std::string>& depois) {
        antes.insert(antes.end(), depois.begin(), depois.end());
        return antes;
    };
    const Passo passos[] = {
        {"+A", 1024, {"+A 2048 1024"}},
        {"+B", 768, {"+A 2048 1024", "+B 3072 512", "+B/1 3584 256"}},
        {"+C", 4096, com({"+A 2048 1024", "+B 3072 512", "+B/1 3584 256", "__empty 3840 256"}, c)},
        {"+D", 10240,
         com(com({"+A 2048 1024", "+B 3072 512", "+B/1 3584 256", "__empty 3840 256"}, c),
             {"+D 8192 1024", "+D/1 9216 1024", "+D/2 10240 1024", "+D/3 11264 1024", "+D/4 12288 1024",
              "+D/5 13312 1024", "+D/6 14336 1024", "+D/7 15360 1024", "+D/8 16384 1024",
              "+D/9 17408 1024"})},
        // At the end: the chain is cut back to +C.
        {"+D", 0, com({"+A 2048 1024", "+B 3072 512", "+B/1 3584 256", "__empty 3840 256"}, c)},
        // In the middle: the sub-partition merges with the padding behind it (512 MiB), the main
        // piece stays apart (together they would pass 512 MiB).
        {"+B", 0, com({"+A 2048 1024", "__empty 3072 512", "__empty 3584 512"}, c)},
        // 1024 + 512: the main piece goes to the end, its sub-partition into the first hole, before
        // it in the chain.
        {"+E", 1536, com(com({"+A 2048 1024", "+E/1 3072 512", "__empty 3584 512"}, c), {"+E 8192 1024"})},
        // 256 MiB: the 512 MiB hole halved, the piece in its lower half.
        {"+F", 256,
         com(com({"+A 2048 1024", "+E/1 3072 512", "+F 3584 256", "__empty 3840 256"}, c), {"+E 8192 1024"})},
        // Removed again, it merges with the half it left.
        {"+F", 0, com(com({"+A 2048 1024", "+E/1 3072 512", "__empty 3584 512"}, c), {"+E 8192 1024"})},
        // 1 GiB freed whole (no merge above 512 MiB), and reused by the next 1 GiB piece.
        {"+A", 0, com(com({"__empty 2048 1024", "+E/1 3072 512", "__empty 3584 512"}, c), {"+E 8192 1024"})},
        {"+G", 1024, com(com({"+G 2048 1024", "+E/1 3072 512", "__empty 3584 512"}, c), {"+E 8192 1024"})},
    };
    for (const Passo& p : passos) Executar(*d, p);
    // The partitions left mount, the one with a sub-partition before its main piece too.
    Montagem m(*d);
    for (const char* nome : {"+C", "+E", "+G"}) {
        TParticao* p = m.Particao(nome);
        ASSERT_NE(p, nullptr) << nome << m.relator->Todas();
        EXPECT_EQ(p->Raiz()->Quantidade(), 2);
    }
    EXPECT_EQ(m.Particao("+E")->InicioPedaco(1) / 512, 3072u * 2048);
}

// Neighbouring "__empty" pieces merge while together they are a power of two of at most 512 MiB
// that starts at a multiple of itself; the whole pass runs twice.
TEST(Remover, JuncoesAte512MiB) {
    auto d = DiscoInicializado(8ull << 30);
    const Passo passos[] = {
        {"+A", 128, {"+A 2048 128"}},
        {"+B", 128, {"+A 2048 128", "+B 2176 128"}},
        {"+C", 256, {"+A 2048 128", "+B 2176 128", "+C 2304 256"}},
        {"+D", 512, {"+A 2048 128", "+B 2176 128", "+C 2304 256", "+D 2560 512"}},
        {"+E", 128, {"+A 2048 128", "+B 2176 128", "+C 2304 256", "+D 2560 512", "+E 3072 128"}},
        // Between two partitions: a hole of its own.
        {"+B", 0, {"+A 2048 128", "__empty 2176 128", "+C 2304 256", "+D 2560 512", "+E 3072 128"}},
        // +A merges forward with +B's hole: 256 at 2048.
        {"+A", 0, {"__empty 2048 256", "+C 2304 256", "+D 2560 512", "+E 3072 128"}},
        // +C joins the 256 before it: 512 at 2048.
        {"+C", 0, {"__empty 2048 512", "+D 2560 512", "+E 3072 128"}},
        // +D would make 1 GiB with it: capped, it stays a hole of its own.
        {"+D", 0, {"__empty 2048 512", "__empty 2560 512", "+E 3072 128"}},
        // The last piece: the chain is cut, and the "__empty" pieces before it go too.
        {"+E", 0, {}},
        {"+H", 128, {"+H 2048 128"}},
        {"+I", 128, {"+H 2048 128", "+I 2176 128"}},
        {"+J", 128, {"+H 2048 128", "+I 2176 128", "+J 2304 128"}},
        {"+K", 128, {"+H 2048 128", "+I 2176 128", "+J 2304 128", "+K 2432 128"}},
        {"+J", 0, {"+H 2048 128", "+I 2176 128", "__empty 2304 128", "+K 2432 128"}},
        // 256 at 2176 would not start at a multiple of 256: no merge.
        {"+I", 0, {"+H 2048 128", "__empty 2176 128", "__empty 2304 128", "+K 2432 128"}},
        // 256 at 2048 does; 384 then is no power of two.
        {"+H", 0, {"__empty 2048 256", "__empty 2304 128", "+K 2432 128"}},
    };
    for (const Passo& p : passos) Executar(*d, p);
}

// A partition of 128 + 64 + 8 MiB, as a build of the console's driver for 8 MiB pieces makes 200
// MiB: a new partition behind it is padded with 8, 16 and 32 MiB pieces, and once it is removed
// its pieces merge with that padding into one 256 MiB "__empty". No sector is left without a header.
TEST(Remover, PedacosPequenosSeJuntamComOEnchimento) {
    auto d = DiscoFormatado(2ull << 30, {{"+P", k128MiB, {}}, {"+S", k128MiB, {k128MiB / 2, k128MiB / 16}}});
    auto passo = [&](const char* nome, bool criar, const std::vector<std::string>& esperado) {
        SCOPED_TRACE(nome);
        {
            Montagem m(*d);
            if (criar) {
                ASSERT_TRUE(m.hdd->CriarParticao(nome, 128 * MiB)) << m.relator->Todas();
            } else {
                ASSERT_TRUE(m.hdd->RemoverParticao(*m.hdd->ProcurarParticao(nome))) << m.relator->Todas();
            }
        }
        EXPECT_EQ(DescreverMapa(*d), esperado);
        EXPECT_EQ(Achados(*d), "");
    };
    passo("+N", true,
          {"__mbr 0 128", "+P 128 128", "+S 256 128", "+S/1 384 64", "+S/2 448 8", "__empty 456 8",
           "__empty 464 16", "__empty 480 32", "+N 512 128"});
    passo("+S", false, {"__mbr 0 128", "+P 128 128", "__empty 256 256", "+N 512 128"});
}

TEST(Remover, ParticoesDoSistemaSaoRecusadas) {
    auto d = DiscoInicializado(8ull << 30);
    const auto antes = d->Copia();
    Montagem m(*d);
    for (const char* nome : {"__net", "__system", "__sysconf", "__common"}) {
        EXPECT_FALSE(m.hdd->RemoverParticao(*m.hdd->ProcurarParticao(nome)));
        EXPECT_TRUE(m.relator->Contem(std::string("A partição ") + nome +
                                      " não foi removida: é uma partição do sistema"))
            << m.relator->Todas();
    }
    EXPECT_TRUE(d->IgualA(*antes));
}

// A removal cut short after the main piece forgot its sub-partitions: running it again finds them
// by the main piece they name, and removes them too.
TEST(Remover, DeNovoDepoisDeInterrompida) {
    auto d = DiscoInicializado(8ull << 30);
    {
        Montagem m(*d);
        ASSERT_TRUE(m.hdd->CriarParticao("+A", 2560 * MiB));
        ASSERT_TRUE(m.hdd->CriarParticao("+B", 128 * MiB));
    }
    ApaHeader a{};
    ASSERT_TRUE(d->LerSetores(uint64_t{0x400000} * 512, BytesDe(a)));
    ASSERT_EQ(a.subCount, 2u);
    a.subCount = 0;
    ApaChecksum(a);
    ASSERT_TRUE(d->GravarSetores(uint64_t{0x400000} * 512, BytesDe(a)));
    {
        Montagem m(*d);
        ASSERT_TRUE(m.hdd->RemoverParticao(*m.hdd->ProcurarParticao("+A"))) << m.relator->Todas();
    }
    std::vector<std::string> mapa = DescreverMapa(*d);
    mapa.erase(mapa.begin(), mapa.begin() + 5);
    EXPECT_EQ(mapa, (std::vector<std::string>{"__empty 2048 1024", "__empty 3072 1024", "__empty 4096 512",
                                              "+B 4608 128"}));
    EXPECT_EQ(Achados(*d), "");
}

// A main header whose table names one sub-partition twice (and so leaves another out): each
// piece is removed once, the one left out found by its own header, and sector 0 is untouched.
TEST(Remover, TabelaQueRepeteUmaSubParticao) {
    auto d = DiscoInicializado(8ull << 30);
    {
        Montagem m(*d);
        ASSERT_TRUE(m.hdd->CriarParticao("+A", 2560 * MiB));
        ASSERT_TRUE(m.hdd->CriarParticao("+B", 128 * MiB));
    }
    ApaHeader a{};
    ASSERT_TRUE(d->LerSetores(uint64_t{0x400000} * 512, BytesDe(a)));
    ASSERT_EQ(a.subCount, 2u);
    a.subs[1] = a.subs[0];
    ApaChecksum(a);
    ASSERT_TRUE(d->GravarSetores(uint64_t{0x400000} * 512, BytesDe(a)));
    ApaHeader zero{};
    ASSERT_TRUE(d->LerSetores(0, BytesDe(zero)));
    {
        Montagem m(*d);
        ASSERT_TRUE(m.hdd->RemoverParticao(*m.hdd->ProcurarParticao("+A"))) << m.relator->Todas();
    }
    ApaHeader zeroDepois{};
    ASSERT_TRUE(d->LerSetores(0, BytesDe(zeroDepois)));
    EXPECT_EQ(zeroDepois.Nome(), "__mbr");
    EXPECT_EQ(zeroDepois.next, zero.next);
    std::vector<std::string> mapa = DescreverMapa(*d);
    mapa.erase(mapa.begin(), mapa.begin() + 5);
    EXPECT_EQ(mapa, (std::vector<std::string>{"__empty 2048 1024", "__empty 3072 1024", "__empty 4096 512",
                                              "+B 4608 128"}));
    EXPECT_EQ(Achados(*d), "");
}

}  // namespace
