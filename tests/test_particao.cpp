// Initialising a disk, creating and renaming partitions as the console does: the piece sizes, where
// each piece goes, every field of the headers written, and what is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "checker/Verificador.h"
#include "disk/NovaImagem.h"
#include "disk/Setor0.h"
#include "disk/TamanhosPedaco.h"
#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Registros.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"
#include "texto/TextosVerificacao.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// Signed, as the sizes passed to CriarParticao are; GiB below is unsigned and serves for disk
// sizes in bytes.
constexpr int64_t MiB = 1 << 20;
constexpr uint64_t GiB = 1ull << 30;

// An empty span counts as all zeros, so a wrong offset that leaves nothing to check would pass
// unnoticed.
bool Zeros(std::span<const std::byte> b) {
    return std::all_of(b.begin(), b.end(), [](std::byte x) { return x == std::byte{0}; });
}

TEST(TamanhosPedaco, MaiorPedacoPeloTamanhoDoDisco) {
    struct Caso {
        uint64_t disco;  // bytes
        uint32_t maior;  // MiB
    };
    // In these rows the largest piece is the smallest power of two that is at least a 64th of the
    // disk, and never under 1 GiB: 64 GiB gives 1024 MiB, 65 GiB already 2048, and 200 GiB gives
    // 4096.
    for (const Caso& c : {Caso{8 * GiB, 1024}, Caso{40 * GiB, 1024}, Caso{64 * GiB, 1024},
                          Caso{65 * GiB, 2048}, Caso{128 * GiB, 2048}, Caso{200 * GiB, 4096},
                          Caso{512 * GiB, 8192}, Caso{1024 * GiB, 16384}, Caso{2048 * GiB, 32768}})
        EXPECT_EQ(MaiorPedaco(c.disco / 512) / 2048, c.maior) << c.disco / GiB << " GiB";
}

TEST(TamanhosPedaco, DivisaoDoPedido) {
    struct Caso {
        uint32_t pedido, maior;  // MiB
        std::vector<uint32_t> pedacos;
    };
    // Each piece is the largest power of two that still fits both the rest of the request and the
    // limit: 1920 with a limit of 1024 leaves 896, then 384, then 128, giving 1024, 512, 256 and
    // 128.
    const Caso casos[] = {
        {128, 1024, {128}},
        {768, 1024, {512, 256}},
        {1536, 1024, {1024, 512}},
        {10240, 1024, {1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024}},
        {1920, 1024, {1024, 512, 256, 128}},
        {6144, 4096, {4096, 2048}},
    };
    for (const Caso& c : casos) {
        const DivisaoPedido d = DividirPedido(uint64_t{c.pedido} * 2048, c.maior * 2048);
        std::vector<uint32_t> mb;
        for (uint32_t p : d.pedacos) mb.push_back(p / 2048);
        EXPECT_EQ(mb, c.pedacos) << c.pedido;
        EXPECT_EQ(d.resto, 0u) << c.pedido;
    }
    // 65 pieces of 1 GiB at most: what is left over is said.
    const DivisaoPedido grande = DividirPedido(70ull * kSetores1GiB, kSetores1GiB);
    // 70 GiB in pieces of 1 GiB would need 70 of them; the division stops at 65 and returns the
    // other 5 GiB in resto.
    EXPECT_EQ(grande.pedacos.size(), 65u);
    EXPECT_EQ(grande.resto, 5ull * kSetores1GiB);
}

// Sector 0, the log, the four system partitions: the same on every disk size.
TEST(Inicializar, LayoutDoConsoleEmCadaTamanho) {
    struct Esperado {
        uint32_t setor;
        const char* nome;
        uint32_t proximo, anterior, setores;
        uint16_t tipo;
    };
    // The headers form a chain by start sector. The last one's next is 0, and the prev of sector 0
    // names the last header, which closes the ring. 0x40000 sectors are 128 MiB, and each
    // partition starts at a multiple of its own length.
    const Esperado esperado[] = {
        {0, "__mbr", 0x40000, 0x200000, 0x40000, 0x0001},
        {0x40000, "__net", 0x80000, 0, 0x40000, 0x0100},
        {0x80000, "__system", 0x100000, 0x40000, 0x80000, 0x0100},
        {0x100000, "__sysconf", 0x200000, 0x80000, 0x100000, 0x0100},
        {0x200000, "__common", 0, 0x100000, 0x200000, 0x0100},
    };
    for (const uint64_t bytes : {8 * GiB, 40 * GiB}) {
        SCOPED_TRACE(bytes / GiB);
        // Old content where the console clears: sectors 6 and 7, old superblocks, the APA log.
        auto d = std::make_unique<DispositivoMemoria>(bytes);
        // Two sectors of a value other than zero, so that a place the initialisation skips shows
        // up in the checks below.
        const std::vector<std::byte> lixo(1024, std::byte{0x5A});
        // Old superblocks are planted 8192 sectors into a 128 MiB unit of 262144 sectors: in the
        // first, in the fourth and in the last of the disk.
        for (uint64_t s : {uint64_t{6}, uint64_t{8}, uint64_t{8192}, uint64_t{8192 + 3 * 262144},
                           bytes / 512 - 262144 + 8192})
            ASSERT_TRUE(d->GravarSetores(s * 512, lixo));
        {
            // The THDD lives only in this block; the test keeps the device itself and reads the
            // raw sectors once the THDD is gone.
            RelatorGravador r;
            // No header is on this disk yet, so it is opened with LeituraMapa::Ignorar; the map
            // first exists after Inicializar.
            THDD hdd(r);
            ASSERT_TRUE(hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(*d), Midia::Imagem,
                                             Acesso::LeituraEscrita, LeituraMapa::Ignorar));
            ASSERT_TRUE(hdd.Inicializar()) << r.Todas();
            EXPECT_EQ(hdd.Quantidade(), 4);
        }
        for (const Esperado& e : esperado) {
            SCOPED_TRACE(e.nome);
            const ApaHeader h = CabecalhoEm(*d, e.setor);
            EXPECT_TRUE(ApaChecksumCorreto(h));
            EXPECT_EQ(h.magic, kApaMagic);
            EXPECT_EQ(h.Nome(), e.nome);
            // Compares the field past the name's last letter, so leftovers behind a short name are
            // caught too.
            EXPECT_TRUE(Zeros(std::as_bytes(std::span(h.name)).subspan(std::strlen(e.nome))));
            EXPECT_EQ(h.start, e.setor);
            EXPECT_EQ(h.next, e.proximo);
            EXPECT_EQ(h.prev, e.anterior);
            EXPECT_EQ(h.length, e.setores);
            EXPECT_EQ(h.type, e.tipo);
            EXPECT_EQ(h.flags, 0);
            EXPECT_EQ(h.subCount, 0u);
            EXPECT_EQ(h.mainStart, 0u);
            EXPECT_EQ(h.subIndex, 0u);
            // Sector 0 carries version 0; the four partitions carry the console's version.
            EXPECT_EQ(h.version, e.setor == 0 ? 0 : kApaVersaoConsole);
            EXPECT_TRUE(Zeros(std::as_bytes(std::span(h.subs))));
            const auto b = BytesDe(h);
            if (e.setor == 0) {
                // The same eight bytes stand twice in a row here, while the other headers leave
                // the whole password field zero.
                for (int copia = 0; copia < 2; ++copia)
                    EXPECT_EQ(std::memcmp(h.passwords.data() + 8 * copia, kSenhaMbr.data(), 8), 0);
                // The text is exactly 32 bytes long with no terminator: it ends at byte 287, and
                // the number checked next starts at 288.
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 256, 32),
                          "Sony Computer Entertainment Inc.");
                EXPECT_EQ(RegistroDe<U32>(b.subspan(288)), 2u);
                EXPECT_EQ(std::memcmp(b.data() + 296, b.data() + 80, 8), 0);  // the creation time again
                // Together with the two checks below, this covers the gaps between the known
                // fields of sector 0: bytes 98 to 255, 292 to 295, and all from 304 on.
                EXPECT_TRUE(Zeros(b.subspan(98, 256 - 98)));
                EXPECT_TRUE(Zeros(b.subspan(292, 4)));
                EXPECT_TRUE(Zeros(b.subspan(304)));
            } else {
                EXPECT_TRUE(Zeros(std::as_bytes(std::span(h.passwords))));
                EXPECT_TRUE(Zeros(b.subspan(98, 512 - 98)));
            }
        }
        std::array<std::byte, 1024> setores{};
        ASSERT_TRUE(d->LerSetores(6 * 512, setores));
        EXPECT_TRUE(Zeros(std::span(setores).first(1024)));
        // Sector 8 is not simply cleared: it gets an empty log, the four letters "LAPA" followed
        // by zeros.
        ASSERT_TRUE(d->LerSetores(8 * 512, std::span(setores).first(512)));
        EXPECT_EQ(std::memcmp(setores.data(), "LAPA", 4), 0);
        EXPECT_TRUE(Zeros(std::span(setores).subspan(4, 508)));
        // The old superblock at the last 128 MiB boundary, away from every partition, is cleared.
        ASSERT_TRUE(d->LerSetores((bytes / 512 - 262144 + 8192) * 512, setores));
        EXPECT_TRUE(Zeros(setores));
        EXPECT_EQ(Achados(*d), "");
        Montagem m(*d);
        for (const char* nome : {"__net", "__system", "__sysconf", "__common"}) {
            TParticao* p = m.Particao(nome);
            ASSERT_NE(p, nullptr) << nome << m.relator->Todas();
            // An empty root still holds two entries, for itself and for its parent.
            EXPECT_EQ(p->Raiz()->Quantidade(), 2) << nome;
        }
    }
}

TEST(Inicializar, TamanhosRecusados) {
    // Too small, one sector short of 4 GiB, and 1 MiB beyond what the map can hold: the last two
    // sit right next to the limits.
    for (const uint64_t bytes : {2 * GiB, 4 * GiB - 512, (uint64_t{kMaxSetoresMapa} + 2048) * 512}) {
        DispositivoMemoria d(bytes);
        RelatorGravador r;
        THDD hdd(r);
        ASSERT_TRUE(hdd.AbrirDispositivo(std::make_unique<DispositivoFalho>(d), Midia::Imagem,
                                         Acesso::LeituraEscrita, LeituraMapa::Ignorar));
        EXPECT_FALSE(hdd.Inicializar()) << bytes;
        EXPECT_TRUE(r.Contem("não foi inicializado")) << r.Todas();
        // Counts the writes instead of comparing content, so even a write that changed nothing
        // would fail the test.
        EXPECT_EQ(d.Gravacoes(), 0u);
    }
}

TEST(Inicializar, TamanhoDeUmaImagemNova) {
    struct Caso {
        int64_t megabytes;
        const char* falha;  // empty: accepted
    };
    // 2097024 MB is 2 TiB less one step of 128 MB. The last row is the largest multiple of 128 in
    // an int64_t: it must be refused by the limit, since shifting it to bytes would overflow.
    for (const Caso& c :
         {Caso{8192, ""}, Caso{4096, ""}, Caso{2097024, ""}, Caso{0, "múltiplo positivo de 128"},
          Caso{-128, "múltiplo positivo de 128"}, Caso{8000, "múltiplo positivo de 128"},
          Caso{2048, "o mínimo é 4096 MB"}, Caso{2097152, "no máximo 2097024 MB"},
          Caso{INT64_MAX / 128 * 128, "no máximo 2097024 MB"}}) {
        const auto b = BytesNovaImagem(c.megabytes);
        if (*c.falha == 0) {
            ASSERT_TRUE(b) << c.megabytes << TextoDaFalha(b.falha());
            EXPECT_EQ(*b, static_cast<uint64_t>(c.megabytes) << 20);
        } else {
            ASSERT_FALSE(b) << c.megabytes;
            // Only part of the message is compared, enough to tell which of the three rules
            // refused the size.
            EXPECT_NE(TextoDaFalha(b.falha()).find(c.falha), std::string::npos) << TextoDaFalha(b.falha());
        }
    }
}

// The console's worked sequence on a 40 GiB disk: every piece where the console puts it.
TEST(CriarParticao, SequenciaNumDiscoDe40GiB) {
    auto d = DiscoInicializado(40 * GiB);
    {
        Montagem m(*d);
        // The order matters: each partition goes after the ones already there, and the expected
        // map below depends on it.
        for (const auto& [nome, mb] : {std::pair{"A", 1024}, {"B", 768}, {"C", 4096}, {"D", 10240}})
            ASSERT_TRUE(m.hdd->CriarParticao(nome, mb * MiB)) << nome << m.relator->Todas();
    }
    // Each line gives name, start and length in MiB, with "/1" for the first sub-partition. +B is
    // 512 + 256 and ends at 3840; the 1024 pieces of +C need a start that is a multiple of 1024,
    // so 256 MiB of "__empty" fill the gap up to 4096.
    const std::vector<std::string> esperado = {
        "__mbr 0 128",     "__net 128 128",   "__system 256 256", "__sysconf 512 512", "__common 1024 1024",
        "+A 2048 1024",    "+B 3072 512",     "+B/1 3584 256",    "__empty 3840 256",  "+C 4096 1024",
        "+C/1 5120 1024",  "+C/2 6144 1024",  "+C/3 7168 1024",   "+D 8192 1024",      "+D/1 9216 1024",
        "+D/2 10240 1024", "+D/3 11264 1024", "+D/4 12288 1024",  "+D/5 13312 1024",   "+D/6 14336 1024",
        "+D/7 15360 1024", "+D/8 16384 1024", "+D/9 17408 1024"};
    EXPECT_EQ(DescreverMapa(*d), esperado);
    EXPECT_EQ(Achados(*d), "");
    // The fields of a main piece with a sub-partition, of the sub-partition and of the padding.
    const ApaHeader b = CabecalhoEm(*d, 0x600000), b1 = CabecalhoEm(*d, 0x700000),
                    vazio = CabecalhoEm(*d, 0x780000);
    EXPECT_EQ(b.Nome(), "+B");
    EXPECT_EQ(b.type, kApaTipoPfs);
    EXPECT_EQ(b.flags, 0);
    // A main piece lists its sub-partitions by start and length, and each of them points back
    // through mainStart and subIndex. Both sides have to agree.
    EXPECT_EQ(b.subCount, 1u);
    EXPECT_EQ(b.mainStart, 0u);
    EXPECT_EQ(b.subIndex, 0u);
    EXPECT_EQ(b.version, kApaVersaoConsole);
    EXPECT_EQ(b.subs[0].start, 0x700000u);
    EXPECT_EQ(b.subs[0].length, 0x80000u);
    // One entry takes 8 bytes, so everything after the first must be zero.
    EXPECT_TRUE(Zeros(std::as_bytes(std::span(b.subs)).subspan(8)));
    EXPECT_EQ(b.prev, 0x400000u);
    EXPECT_EQ(b.next, 0x700000u);
    // A sub-partition has no name of its own; it is known only by its main piece and its index.
    EXPECT_TRUE(Zeros(std::as_bytes(std::span(b1.name))));
    EXPECT_EQ(b1.type, kApaTipoPfs);
    EXPECT_EQ(b1.flags, 1);
    EXPECT_EQ(b1.subCount, 0u);
    EXPECT_EQ(b1.mainStart, 0x600000u);
    EXPECT_EQ(b1.subIndex, 1u);
    EXPECT_EQ(b1.version, kApaVersaoConsole);
    EXPECT_TRUE(Zeros(std::as_bytes(std::span(b1.subs))));
    EXPECT_EQ(vazio.Nome(), "__empty");
    EXPECT_EQ(vazio.type, 0);
    EXPECT_EQ(vazio.version, 0);
    EXPECT_EQ(vazio.prev, 0x700000u);
    EXPECT_EQ(vazio.next, 0x800000u);
    // 0x2200000 is 17408 MiB, where "+D/9" starts.
    EXPECT_EQ(CabecalhoEm(*d, 0).prev, 0x2200000u);  // the ring names the last header
    // Each new partition mounts empty, with the layout of its pieces.
    Montagem m(*d);
    TParticao* pd = m.Particao("+D");
    ASSERT_NE(pd, nullptr) << m.relator->Todas();
    // Ten pieces of 1 GiB: the main one and nine sub-partitions.
    EXPECT_EQ(pd->QtdSub(), 9);
    EXPECT_EQ(pd->TamanhoTotal(), 10 * GiB);
    EXPECT_EQ(pd->Raiz()->Quantidade(), 2);
    // Writing a file and reading it back shows that the new file system works, beyond having
    // correct headers.
    const auto c = BytesAleatorios(3 << 20, 5);
    ASSERT_TRUE(AdicionarArquivo(*pd->Raiz(), ArquivoTemporario("g.bin", c)));
    std::vector<std::byte> lido;
    ASSERT_TRUE(pd->Raiz()->Procurar("g.bin")->LerConteudo(lido));
    EXPECT_EQ(lido, c);
}

// Free space in holes only: each piece takes the next smaller size where the one chosen finds no
// room, the main piece and the sub-partitions alike.
TEST(CriarParticao, NosBuracosComPedacosMenores) {
    auto d = DiscoComBuracos();
    {
        Montagem m(*d);
        // 3.5 GiB do not fit in 3 GiB of holes: refused, nothing written.
        const auto antes = d->Copia();
        // 3584 is within the size of the disk but 512 MiB more than its four holes of 1024, 1024,
        // 512 and 512 hold together.
        EXPECT_FALSE(m.hdd->CriarParticao("+X", 3584 * MiB));
        EXPECT_EQ(m.relator->falhas.back().ClasseDaFalha(), Classe::SemEspaco);
        EXPECT_TRUE(d->IgualA(*antes));
        // The argument is an upper limit: 10240 is asked and the 3072 that the holes hold comes
        // back.
        EXPECT_EQ(m.hdd->MaiorParticaoPossivel(10240 * MiB), 3072 * MiB);
        ASSERT_TRUE(m.hdd->CriarParticao("+N", 3072 * MiB)) << m.relator->Todas();
    }
    // 3072 splits into three pieces of 1024. The first two take the 1024 holes at 2048 and 4096;
    // no such hole is left for the third, so it becomes two of 512, at 6144 and 7168.
    const std::vector<std::string> esperado = {
        "__mbr 0 128",  "__net 128 128", "__system 256 256", "__sysconf 512 512", "__common 1024 1024",
        "+N 2048 1024", "+B 3072 1024",  "+N/1 4096 1024",   "+D 5120 1024",      "+N/2 6144 512",
        "+F 6656 512",  "+N/3 7168 512", "+H 7680 512"};
    EXPECT_EQ(DescreverMapa(*d), esperado);
    EXPECT_EQ(Achados(*d), "");
    Montagem m(*d);
    TParticao* n = m.Particao("+N");
    ASSERT_NE(n, nullptr) << m.relator->Todas();
    EXPECT_EQ(n->TamanhoTotal(), 3 * GiB);
}

// An 8–64 MiB piece of another tool, and the unaligned pieces of 1280, 768 and 640 MiB that earlier
// versions of this tool made: read, kept, and new pieces placed around them.
TEST(CriarParticao, EmVoltaDePedacosForaDoPadrao) {
    struct Caso {
        const char* nome;
        std::vector<ParticaoTeste> existentes;
        int64_t megabytes;
        std::vector<std::string> depois;  // the chain's lines after the existing ones
        // The notes the checker must give, one for each existing piece that is out of place.
        int notas;
    };
    // Padding is split so that each "__empty" also starts at a multiple of its size: to go from
    // 192 to 512 it takes 64 and then 256. In the third case the old pieces end at 128 + 1280 +
    // 768 + 640 = 2816, and 256 more reach 3072, where a 1024 piece may start.
    const Caso casos[] = {
        // Behind a small piece the padding goes down to its size: no sector is left without a header.
        {"64 MiB", {{"+OUTRA", 0x20000, {}}}, 128, {"__empty 192 64", "+NOVA 256 128"}, 0},
        {"64 MiB, 512 MiB depois",
         {{"+OUTRA", 0x20000, {}}},
         512,
         {"__empty 192 64", "__empty 256 256", "+NOVA 512 512"},
         0},
        {"1280 + 768 + 640 MiB",
         {{"+VELHA", 0x280000, {0x180000, 0x140000}}},
         1024,
         {"__empty 2816 256", "+NOVA 3072 1024"},
         3},
        {"256 MiB fora do lugar",
         {{"+TORTA", 0x80000, {}}},
         768,
         {"__empty 384 128", "+NOVA 512 512", "+NOVA/1 1024 256"},
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = DiscoFormatado(8 * GiB, c.existentes);
        // The map before the creation is the start of the expected one: existing lines must stay
        // as they are, and new ones may only follow.
        const std::vector<std::string> antes = DescreverMapa(*d);
        {
            Montagem m(*d);
            TParticao* velha = m.Particao(c.existentes[0].nome);
            // The old partition gets a file before the new one is created, so the end of the test
            // can show that its content is still reachable.
            ASSERT_NE(velha, nullptr) << m.relator->Todas();
            ASSERT_TRUE(
                AdicionarArquivo(*velha->Raiz(), ArquivoTemporario("velho", BytesAleatorios(9000, 3))));
            ASSERT_TRUE(m.hdd->CriarParticao("+NOVA", c.megabytes * MiB)) << m.relator->Todas();
        }
        std::vector<std::string> esperado = antes;
        esperado.insert(esperado.end(), c.depois.begin(), c.depois.end());
        EXPECT_EQ(DescreverMapa(*d), esperado);
        Montagem m(*d, Midia::Imagem, Acesso::SomenteLeitura);
        const auto r = VerificarDisco(*m.hdd);
        // Notes do not spoil a clean result: the odd pieces are mentioned, but the disk counts as
        // sound and has no warnings.
        EXPECT_TRUE(r.Limpo()) << Achados(*d);
        EXPECT_EQ(r.Contar(Gravidade::Nota), static_cast<uint64_t>(c.notas)) << Achados(*d);
        EXPECT_EQ(r.Contar(Gravidade::Aviso), 0u) << Achados(*d);
        TParticao* velha = m.Particao(c.existentes[0].nome);
        ASSERT_NE(velha, nullptr);
        EXPECT_NE(velha->Raiz()->Procurar("velho"), nullptr);
        EXPECT_NE(m.Particao("+NOVA"), nullptr);
    }
}

TEST(CriarParticao, PedidosRecusadosNaoGravamNada) {
    struct Caso {
        const char* nome;
        uint64_t disco;
        std::string particao;
        int64_t megabytes;
        const char* mensagem;
    };
    // The 70 GiB request is also too large for the disk, but the message must name the limit of 65
    // pieces. "USADO" is refused because the name is compared after it gets its "+".
    const Caso casos[] = {
        {"não múltiplo", 8 * GiB, "+X", 200, "o tamanho 200 MB não é um múltiplo positivo de 128 MB"},
        {"zero", 8 * GiB, "+X", 0, "múltiplo positivo de 128"},
        {"não cabe", 8 * GiB, "+X", 10240, "não há espaço para 10240 MB neste disco (pedaços de 1024 + 1024"},
        {"maior que 65 pedaços", 8 * GiB, "+X", 70 * 1024, "não cabem em 65 pedaços de no máximo 1024 MB"},
        {"nome repetido", 8 * GiB, "+USADO", 128, "já existe uma partição chamada +USADO"},
        {"nome repetido sem o +", 8 * GiB, "USADO", 128, "já existe uma partição chamada +USADO"},
    };
    for (const Caso& c : casos) {
        auto d = DiscoInicializado(c.disco);
        {
            Montagem m(*d);
            // Made on the disk of every case, though only the last two need it to collide.
            ASSERT_TRUE(m.hdd->CriarParticao("+USADO", 128 * MiB));
        }
        const auto antes = d->Copia();
        // A new mount made after the copy, so any write by the refused request shows up as a
        // difference.
        Montagem m(*d);
        EXPECT_FALSE(m.hdd->CriarParticao(c.particao, c.megabytes * MiB)) << c.nome;
        EXPECT_TRUE(m.relator->Contem(c.mensagem)) << c.nome << ": " << m.relator->Todas();
        EXPECT_TRUE(d->IgualA(*antes)) << c.nome;
    }
}

// Pieces are placed from the headers' own fields: a map whose fields cannot be trusted is left as it
// is, and the checker names the same fault.
TEST(CriarParticao, MapaDanificadoNaoRecebeParticoes) {
    struct Caso {
        const char* nome;
        std::function<void(ApaHeader&)> dano;
        // When true, the old checksum stays and is itself the fault. Otherwise it is computed
        // again, so that only the changed field is wrong and the check of that field has to find
        // it.
        bool manterSoma;
        const char* mensagem;
        Regra regra;
    };
    // Sector 4194304 is 0x400000, where +A starts. In the last row +A grows to 2 GiB and would end
    // at 4096 MiB, over +B, which starts at 3072 MiB, sector 6291456.
    const Caso casos[] = {
        {"start", [](ApaHeader& h) { h.start = h.start + 16; }, false,
         "o cabeçalho no setor 4194304 diz começar no setor 4194320", Regra::ApaInicio},
        {"soma", [](ApaHeader& h) { h.reserved[7] = 1; }, true,
         "o cabeçalho no setor 4194304 tem a soma de verificação errada", Regra::ApaSoma},
        {"assinatura", [](ApaHeader& h) { h.magic = 0; }, false,
         "o cabeçalho no setor 4194304 não tem a assinatura \"APA\"", Regra::ApaAssinatura},
        {"sobreposição", [](ApaHeader& h) { h.length = 2 * kSetores1GiB; }, false,
         "os pedaços dos setores 4194304 e 6291456 se sobrepõem", Regra::ApaSobreposicao},
    };
    for (const Caso& c : casos) {
        auto d = DiscoInicializado(8 * GiB);
        {
            Montagem m(*d);
            ASSERT_TRUE(m.hdd->CriarParticao("+A", 1024 * MiB));
            ASSERT_TRUE(m.hdd->CriarParticao("+B", 1024 * MiB));
        }
        ApaHeader a = CabecalhoEm(*d, 0x400000);
        c.dano(a);
        if (!c.manterSoma) ApaChecksum(a);
        // The damaged header goes straight to the device with no mount open; the mount below is
        // the first to see it.
        ASSERT_TRUE(d->GravarSetores(uint64_t{0x400000} * 512, BytesDe(a)));
        const auto antes = d->Copia();
        Montagem m(*d);
        EXPECT_FALSE(m.hdd->CriarParticao("+X", 128 * MiB)) << c.nome;
        EXPECT_TRUE(m.relator->Contem(c.mensagem)) << c.nome << ": " << m.relator->Todas();
        // With a map it cannot rely on, the size offered is 0, in line with the refusal above.
        EXPECT_EQ(m.hdd->MaiorParticaoPossivel(1024 * MiB), 0) << c.nome;
        const RelatorioVerificacao r = VerificarDisco(*m.hdd);
        // Looks for the expected rule among all the problems, as one damaged field may break
        // others as well.
        EXPECT_TRUE(std::any_of(r.problemas.begin(), r.problemas.end(), [&](const Problema& p) {
            return p.regra == c.regra;
        })) << c.nome;
        EXPECT_TRUE(d->IgualA(*antes)) << c.nome;
    }
}

// What the create dialog offers: the largest size that the real free space holds, holes included.
TEST(CriarParticao, MaiorTamanhoContaOsEspacosLivres) {
    auto d = DiscoInicializado(8 * GiB);
    // Each call mounts the disk anew, so the answer comes from the headers written and not from an
    // earlier mount.
    auto maior = [&](int64_t maximo) { return Montagem(*d).hdd->MaiorParticaoPossivel(maximo * MiB) / MiB; };
    auto remover = [&](const char* nome) {
        Montagem m(*d);
        ASSERT_TRUE(m.hdd->RemoverParticao(*m.hdd->ProcurarParticao(nome))) << m.relator->Todas();
    };
    // 8192 MiB less the 2048 that sector 0 and the system partitions take; the 10240 asked for is
    // only the upper limit.
    EXPECT_EQ(maior(10240), 6144);
    EXPECT_EQ(Montagem(*d).hdd->EspacoLivre(), 6144 * MiB);
    {
        Montagem m(*d);
        ASSERT_TRUE(m.hdd->CriarParticao("+A", 4096 * MiB));
        ASSERT_TRUE(m.hdd->CriarParticao("+B", 1024 * MiB));
        ASSERT_TRUE(m.hdd->CriarParticao("+C", 1024 * MiB));
        // 4096 + 1024 + 1024 use up all 6144 MiB, so not even the smallest piece fits.
        EXPECT_FALSE(m.hdd->CriarParticao("+D", 128 * MiB));
    }
    EXPECT_EQ(maior(10240), 0);
    remover("+B");
    EXPECT_EQ(maior(10240), 1024);
    remover("+A");
    // The space of +A and +B lies side by side, 4096 + 1024 MiB, and counts together.
    EXPECT_EQ(maior(10240), 5120);
    EXPECT_EQ(Montagem(*d).hdd->EspacoLivre(), 5120 * MiB);
    // A limit that is not a multiple of 128 is rounded down: 3000 gives 23 * 128 = 2944.
    EXPECT_EQ(maior(3000), 2944);
}

TEST(CriarParticao, Setor0MantemOBlocoDoFabricanteEAsSenhas) {
    auto d = DiscoInicializado(8 * GiB);
    ApaHeader mbr = CabecalhoEm(*d, 0);
    // reserved starts at byte 98 of the header, so this fills bytes 320 to 335 of sector 0.
    std::memset(mbr.reserved.data() + (320 - 98), 0x42, 16);
    mbr.passwords.fill(0x42);
    ApaChecksum(mbr);
    ASSERT_TRUE(d->GravarSetores(0, BytesDe(mbr)));
    Montagem m(*d);
    // Creating a partition rewrites sector 0, whose prev must name the new last header; everything
    // else planted there has to survive that.
    ASSERT_TRUE(m.hdd->CriarParticao("+X", 128 * MiB));
    const ApaHeader depois = CabecalhoEm(*d, 0);
    EXPECT_EQ(std::memcmp(depois.reserved.data(), mbr.reserved.data(), mbr.reserved.size()), 0);
    EXPECT_EQ(depois.passwords, mbr.passwords);
    EXPECT_EQ(depois.prev, 0x400000u);
}

TEST(Renomear, SoONomeZeradoECriadoMudam) {
    // The old name is longer than the new one, so letters left behind would show after "+XY".
    auto d = DiscoFormatado(2 * GiB, {{"+ABCDEFGH", k128MiB, {k128MiB}}});
    ApaHeader antes = CabecalhoEm(*d, k128MiB);
    const ApaHeader sub = CabecalhoEm(*d, 2 * k128MiB);
    Montagem m(*d);
    ASSERT_TRUE(m.hdd->Particao(0).Renomear("XY"));
    const ApaHeader depois = CabecalhoEm(*d, k128MiB);
    EXPECT_EQ(depois.Nome(), "+XY");
    EXPECT_TRUE(Zeros(std::as_bytes(std::span(depois.name)).subspan(3)));  // the field zeroed first
    EXPECT_TRUE(ApaChecksumCorreto(depois));
    // Builds the expected header from the old one: new name, the creation time taken from the disk
    // because it cannot be foreseen, and a new checksum. All 1024 bytes must then match, which
    // proves that no other field changed.
    antes.name.fill('\0');
    antes.DefinirNome("+XY");
    antes.created = depois.created;
    ApaChecksum(antes);
    EXPECT_EQ(std::memcmp(&antes, &depois, 1024), 0);
    // The sub-partition carries no name, so renaming the partition leaves its header untouched.
    const ApaHeader subDepois = CabecalhoEm(*d, 2 * k128MiB);
    EXPECT_EQ(std::memcmp(&sub, &subDepois, 1024), 0);
    ASSERT_TRUE(m.hdd->Particao(0).Renomear(std::string(40, 'J')));
    EXPECT_EQ(CabecalhoEm(*d, k128MiB).Nome(), "+" + std::string(30, 'J'));
    // 31 bytes are the most a name may take; the last byte of the field stays zero to end the
    // text.
    EXPECT_EQ(CabecalhoEm(*d, k128MiB).name[31], '\0');
}

// Names are unique for create and rename alike; the console's own partitions keep theirs.
TEST(Renomear, Recusados) {
    struct Caso {
        const char* particao;
        const char* novo;
        const char* mensagem;
    };
    // "WORK" and "+WORK" are the same stored name, so both forms must collide with the existing
    // partition.
    for (const Caso& c : {Caso{"+SMALL", "WORK", "já existe uma partição chamada +WORK"},
                          Caso{"+SMALL", "+WORK", "já existe uma partição chamada +WORK"},
                          Caso{"__net", "+REDE", "A partição __net não pode ser renomeada"},
                          Caso{"__boot", "+BOOT", "A partição __boot não pode ser renomeada"}}) {
        auto d = DiscoFormatado(2 * GiB, {{"+SMALL", k128MiB, {}},
                                          {"+WORK", k128MiB, {}},
                                          {"__net", k128MiB, {}},
                                          {"__boot", k128MiB, {}}});
        const auto antes = d->Copia();
        Montagem m(*d);
        EXPECT_FALSE(m.hdd->ProcurarParticao(c.particao)->Renomear(c.novo)) << c.particao;
        EXPECT_TRUE(m.relator->Contem(c.mensagem)) << m.relator->Todas();
        EXPECT_TRUE(d->IgualA(*antes));
    }
}

// Formatting refuses the console's own partitions and those that do not hold PFS; __boot may be
// formatted (the window warns first).
TEST(Formatar, ParticoesQueORecusam) {
    // PP.JOGO is refused for its type, the two partitions before it for their names.
    auto d = DiscoFormatado(2 * GiB, {{"__net", k128MiB, {}},
                                      {"__common", k128MiB, {}},
                                      {"PP.JOGO", k128MiB, {}, kApaTipoJogoHdl},
                                      {"__boot", k128MiB, {}}});
    const auto antes = d->Copia();
    Montagem m(*d);
    for (const char* nome : {"__net", "__common", "PP.JOGO"}) {
        EXPECT_FALSE(m.hdd->ProcurarParticao(nome)->Formatar()) << nome;
        EXPECT_TRUE(m.relator->Contem(std::string("A partição ") + nome + " não pode ser formatada"));
    }
    // Compared before __boot is formatted, since that call does write to the disk.
    EXPECT_TRUE(d->IgualA(*antes));
    EXPECT_TRUE(m.hdd->ProcurarParticao("__boot")->Formatar()) << m.relator->Todas();
}

}  // namespace
