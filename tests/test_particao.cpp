// Creating and renaming partitions: the split into pieces, the headers written, what is refused.
#include <gtest/gtest.h>

#include <cstring>

#include "disk/NovaImagem.h"
#include "disk/TParticao.h"
#include "pfs/TPasta.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

constexpr uint64_t k80GB = 80023749120ull;
constexpr int64_t MiB = 1 << 20;

ApaHeader Cabecalho(DispositivoMemoria& d, uint32_t setor) {
    ApaHeader h{};
    EXPECT_TRUE(d.Ler(uint64_t{setor} * 512, BytesDe(h)));
    return h;
}

// A physical disk of 80 GB (disk cap 2,304 MiB) holding only "__mbr".
std::unique_ptr<DispositivoMemoria> Disco80() {
    auto d = std::make_unique<DispositivoMemoria>(k80GB, "disco de 80 GB");
    EXPECT_TRUE(InicializarMapa(*d));
    return d;
}

std::vector<uint32_t> Pedacos(DispositivoMemoria& d, uint32_t inicio) {
    const ApaHeader h = Cabecalho(d, inicio);
    std::vector<uint32_t> mb{static_cast<uint32_t>(h.length) / 2048};
    for (uint32_t k = 0; k < h.subCount; ++k) mb.push_back(h.subs[k].length / 2048);
    return mb;
}

TEST(CriarParticao, UmGiBViraTresPedacosEncadeados) {
    auto d = Disco80();
    Montagem m(*d, Midia::Fisico);
    int64_t limite = 0;
    ApaHeader ultimo{};
    ASSERT_TRUE(m.hdd->UltimoCabecalho(ultimo, limite));
    EXPECT_EQ(limite, 268435456);
    ASSERT_TRUE(m.hdd->CriarParticao("DADOS", 1024 * MiB)) << m.relator->Todas();
    const ApaHeader h = Cabecalho(*d, 262144), s1 = Cabecalho(*d, 786432), s2 = Cabecalho(*d, 1835008);
    EXPECT_EQ(h.Nome(), "+DADOS");
    EXPECT_EQ(h.length, 524288u);
    EXPECT_EQ(h.next, 786432u);
    EXPECT_EQ(h.prev, 0u);
    EXPECT_EQ(h.subCount, 2u);
    EXPECT_EQ(s1.length, 1048576u);
    EXPECT_EQ(s1.next, 1835008u);
    EXPECT_EQ(s1.prev, 262144u);
    EXPECT_EQ(s1.flags, 1);
    EXPECT_EQ(s1.mainStart, 262144u);
    EXPECT_EQ(s1.subIndex, 1u);
    EXPECT_EQ(s2.length, 524288u);
    EXPECT_EQ(s2.next, 0u);
    EXPECT_EQ(s2.subIndex, 2u);
    const ApaHeader mbr = Cabecalho(*d, 0);
    EXPECT_EQ(mbr.next, 262144u);
    EXPECT_EQ(mbr.prev, 1835008u);  // the ring names the new last header
    for (const ApaHeader& x : {h, s1, s2, mbr}) {
        EXPECT_TRUE(ApaChecksumCorreto(x));
        EXPECT_EQ(x.magic, kApaMagic);
    }
    EXPECT_EQ(h.type, 0x0100);
    EXPECT_EQ(h.version, 0x0201);
}

TEST(CriarParticao, DivisoesConhecidas) {
    struct Caso {
        int64_t megabytes;
        std::vector<uint32_t> pedacos;
    };
    for (const Caso& c : {Caso{10240, {256, 512, 1024, 2048, 2304, 2304, 1664, 128}}, Caso{128, {128}},
                          Caso{768, {256, 512}}}) {
        auto d = Disco80();
        Montagem m(*d, Midia::Fisico);
        ASSERT_TRUE(m.hdd->CriarParticao("+X", c.megabytes * MiB)) << m.relator->Todas();
        EXPECT_EQ(Pedacos(*d, 262144), c.pedacos) << c.megabytes;
    }
}

TEST(CriarParticao, DepoisDeUmPedacoQueEncolheuOProximoNaoPassaDele) {
    // Last header 1 GiB, the one before 512 MiB: a request of 768 MiB gives 640 + 128.
    auto d = DiscoComMapa(k80GB, {{"+A", 2 * k128MiB * 2, {}}, {"+B", 8 * k128MiB, {}}});
    Montagem m(*d, Midia::Fisico);
    ASSERT_TRUE(m.hdd->CriarParticao("+C", 768 * MiB)) << m.relator->Todas();
    EXPECT_EQ(Pedacos(*d, k128MiB + 4 * k128MiB + 8 * k128MiB), (std::vector<uint32_t>{640, 128}));
}

TEST(CriarParticao, NovaParticaoMontaVaziaComOLayoutDeCadaPedaco) {
    auto d = Disco80();
    {
        Montagem m(*d, Midia::Fisico);
        ASSERT_TRUE(m.hdd->CriarParticao("+G", 10240 * MiB));
    }
    Montagem m(*d, Midia::Fisico);
    TParticao* p = m.Particao("+G");
    ASSERT_NE(p, nullptr) << m.relator->Todas();
    EXPECT_EQ(p->Estado(), EstadoParticao::Montada);
    EXPECT_EQ(p->QtdSub, 7);
    EXPECT_EQ(p->TamanhoTotal(), 10240ull * MiB);
    EXPECT_EQ(p->Raiz->Quantidade(), 2);
    EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
    // A file that needs space beyond the main piece lands in the sub-partitions and reads back.
    const auto c = BytesAleatorios(3 << 20, 5);
    ASSERT_TRUE(p->Raiz->AdicionarArquivo(ArquivoTemporario("g.bin", c)));
    std::vector<std::byte> lido;
    ASSERT_TRUE(p->Raiz->Procurar("g.bin")->LerConteudo(lido));
    EXPECT_EQ(lido, c);
}

TEST(CriarParticao, PedidosRecusadosNaoGravamNada) {
    struct Caso {
        const char* nome;
        uint64_t disco;
        Midia midia;
        std::string particao;
        int64_t tamanho;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"limite_zero", 2ull << 30, Midia::Fisico, "+X", 128 * MiB, "limite de pedaço 0"},
        {"nao_multiplo", k80GB, Midia::Fisico, "+X", 200 * MiB, "múltiplo positivo de 128"},
        {"zero", k80GB, Midia::Fisico, "+X", 0, "múltiplo positivo de 128"},
        {"nao_cabe", 8ull << 30, Midia::Fisico, "+X", 10240 * MiB, "não cabem no fim do disco"},
        {"nome_repetido", k80GB, Midia::Fisico, "+USADO", 128 * MiB, "já existe uma partição chamada +USADO"},
    };
    for (const Caso& c : casos) {
        auto d = DiscoComMapa(c.disco, {{"+USADO", k128MiB, {}}});
        const auto antes = d->Copia();
        Montagem m(*d, c.midia);
        EXPECT_FALSE(m.hdd->CriarParticao(c.particao, c.tamanho)) << c.nome;
        EXPECT_TRUE(m.relator->Contem(c.mensagem)) << c.nome << ": " << m.relator->Todas();
        EXPECT_TRUE(d->IgualA(*antes)) << c.nome;
    }
}

TEST(CriarParticao, ComprimentosForaDo128MiBESobreposicaoSaoRecusados) {
    {
        auto d = DiscoComMapa(k80GB, {{"+TORTO", k128MiB + 2048, {}}});
        const auto antes = d->Copia();
        Montagem m(*d, Midia::Fisico);
        EXPECT_FALSE(m.hdd->CriarParticao("+X", 128 * MiB));
        EXPECT_TRUE(m.relator->Contem("múltiplo de 128 MB"));
        EXPECT_TRUE(d->IgualA(*antes));
    }
    {
        // A header that says it starts elsewhere than where it lies.
        auto d = DiscoComMapa(k80GB, {{"+A", k128MiB, {}}});
        ApaHeader a = Cabecalho(*d, k128MiB);
        a.start = 3 * k128MiB;
        ApaChecksum(a);
        ASSERT_TRUE(d->Gravar(uint64_t{k128MiB} * 512, BytesDe(a)));
        const auto antes = d->Copia();
        Montagem m(*d, Midia::Fisico);
        EXPECT_FALSE(m.hdd->CriarParticao("+X", 128 * MiB));
        EXPECT_TRUE(m.relator->Contem("diz começar no setor")) << m.relator->Todas();
        EXPECT_TRUE(d->IgualA(*antes));
    }
    {
        // The last header of the chain lies before another one on the disk.
        auto d = DiscoComMapa(k80GB, {{"+A", k128MiB, {}}, {"+B", k128MiB, {}}});
        ApaHeader mbr = Cabecalho(*d, 0), a = Cabecalho(*d, k128MiB), b = Cabecalho(*d, 2 * k128MiB);
        mbr.next = b.start;
        b.next = a.start;
        a.next = 0;
        for (ApaHeader* h : {&mbr, &a, &b}) {
            ApaChecksum(*h);
            ASSERT_TRUE(d->Gravar(uint64_t{h->start} * 512, BytesDe(*h)));
        }
        const auto antes = d->Copia();
        Montagem m(*d, Midia::Fisico);
        EXPECT_FALSE(m.hdd->CriarParticao("+X", 128 * MiB));
        EXPECT_TRUE(m.relator->Contem("cobriria o pedaço")) << m.relator->Todas();
        EXPECT_TRUE(d->IgualA(*antes));
    }
}

TEST(CriarParticao, NumaImagemOTamanhoDoArquivoEhODisco) {
    auto d = std::make_unique<DispositivoMemoria>(16ull << 30);
    ASSERT_TRUE(InicializarMapa(*d));
    Montagem m(*d, Midia::Imagem);
    EXPECT_EQ(m.hdd->Tamanho, 0);
    EXPECT_EQ(m.hdd->EspacoLivre(), (16ll << 30) - 128 * MiB);
    EXPECT_EQ(m.hdd->MaiorParticaoPossivel(10240 * MiB), 10240 * MiB);
    ASSERT_TRUE(m.hdd->CriarParticao("+IMG", 512 * MiB)) << m.relator->Todas();
    EXPECT_EQ(m.hdd->EspacoLivre(), (16ll << 30) - 640 * MiB);
}

TEST(CriarParticao, Sector0MantemOBlocoDoFabricanteEAsSenhas) {
    auto d = Disco80();
    ApaHeader mbr = Cabecalho(*d, 0);
    std::memcpy(mbr.reserved.data() + (256 - 98), "Sony Computer Entertainment Inc.", 32);
    mbr.passwords.fill(0x42);
    ApaChecksum(mbr);
    ASSERT_TRUE(d->Gravar(0, BytesDe(mbr)));
    Montagem m(*d, Midia::Fisico);
    ASSERT_TRUE(m.hdd->CriarParticao("+X", 128 * MiB));
    const ApaHeader depois = Cabecalho(*d, 0);
    EXPECT_EQ(std::memcmp(depois.reserved.data(), mbr.reserved.data(), mbr.reserved.size()), 0);
    EXPECT_EQ(depois.passwords, mbr.passwords);
}

TEST(Renomear, SoONomeEASomaMudam) {
    auto d = DiscoFormatado(2ull << 30, {{"+ABCDEFGH", k128MiB, {k128MiB}}});
    ApaHeader antes = Cabecalho(*d, k128MiB);
    const ApaHeader sub = Cabecalho(*d, 2 * k128MiB);
    Montagem m(*d);
    ASSERT_TRUE(m.hdd->Particao(0).Renomear("XY"));
    const ApaHeader depois = Cabecalho(*d, k128MiB);
    EXPECT_EQ(depois.Nome(), "+XY");
    EXPECT_EQ(std::string(depois.name.data() + 4, 5), "DEFGH");
    EXPECT_TRUE(ApaChecksumCorreto(depois));
    antes.DefinirNome("+XY");
    ApaChecksum(antes);
    EXPECT_EQ(std::memcmp(&antes, &depois, 1024), 0);
    const ApaHeader subDepois = Cabecalho(*d, 2 * k128MiB);
    EXPECT_EQ(std::memcmp(&sub, &subDepois, 1024), 0);
    ASSERT_TRUE(m.hdd->Particao(0).Renomear(std::string(40, 'J')));
    EXPECT_EQ(Cabecalho(*d, k128MiB).Nome(), "+" + std::string(31, 'J'));
}

}  // namespace
