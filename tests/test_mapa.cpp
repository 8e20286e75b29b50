// Reading the APA partition map: accepted and rejected first headers, the walk and its ends.
#include <gtest/gtest.h>

#include "checker/Verificador.h"
#include "disk/DispositivoMemoria.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"
#include "texto/TextosFalha.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// Each test describes a disk as a short list of APA headers, writes them to a memory device, opens
// that device through THDD and checks what was listed, refused or reported. Cab holds the fields a
// case wants to control, Disco turns them into headers on the disk, and Aberto opens the result
// while keeping the messages. The expectations cover the refusal of a bad first header, the ways
// the walk along next can end, and the pieces that make a partition unavailable. The last test
// uses a formatted disk instead, since it also mounts partitions.
struct Cab {
    uint32_t setor;
    std::string nome;
    uint32_t next;
    uint32_t length = 1024;
    std::vector<std::pair<uint32_t, uint32_t>> subs = {};
    // Kept apart from subs so that a header can claim more entries than it lists, such as 200 with
    // an empty table.
    uint32_t subCount = UINT32_MAX;  // default: the table's size
};

// A disk with exactly these headers.
std::unique_ptr<DispositivoMemoria> Disco(const std::vector<Cab>& cabs, uint64_t bytes = 64ull << 20,
                                          uint32_t magic = kApaMagic) {
    auto d = std::make_unique<DispositivoMemoria>(bytes);
    // An empty list writes nothing, which gives the cases of a disk of zeros.
    for (const auto& c : cabs) {
        ApaHeader h{};
        h.magic = magic;
        h.DefinirNome(c.nome);
        // The header at sector 0 keeps type 0; the others are PFS, so a test that needs another
        // type cannot use this helper.
        if (c.setor != 0) h.type = kApaTipoPfs;
        h.start = c.setor;
        h.next = c.next;
        h.length = c.length;
        h.subCount = c.subCount == UINT32_MAX ? static_cast<uint32_t>(c.subs.size()) : c.subCount;
        for (size_t k = 0; k < c.subs.size(); ++k) {
            h.subs[k].start = c.subs[k].first;
            h.subs[k].length = c.subs[k].second;
        }
        // Must come after the last field is set. A test that edits a header later has to compute
        // the sum again, as the cut image test does after changing prev.
        ApaChecksum(h);
        // The sector is widened before the multiplication because 32 bits would wrap from sector
        // 8388608 on (8388608 * 512 = 2^32).
        EXPECT_TRUE(d->GravarSetores(uint64_t{c.setor} * 512, BytesDe(h)));
    }
    return d;
}

// Opens the device at construction and keeps the outcome for the test to inspect. The order of the
// members matters: r comes before hdd because hdd is built from it, and members are built in
// declaration order and destroyed in reverse.
struct Aberto {
    RelatorGravador r;
    THDD hdd{r};
    bool ok;
    Aberto(std::unique_ptr<DispositivoMemoria> d, Midia m) {
        // The device is moved away here, so any change to the disk's contents has to be made
        // before an Aberto is built.
        ok = static_cast<bool>(hdd.AbrirDispositivo(std::move(d), m));
    }
    std::vector<std::string> Nomes() {
        std::vector<std::string> n;
        for (int i = 0; i < hdd.Quantidade(); ++i) n.push_back(hdd.Particao(i).Nome());
        return n;
    }
};

// The same zeros give two outcomes: a physical disk is refused as not being from a PS2, with a
// message, while an image is reported as an empty disk through Recusa alone.
TEST(Mapa, SemMbrNoSetor0ORecusaComOTextoDoTipoDeMidia) {
    struct Caso {
        const char* nome;
        std::vector<Cab> cabs;
        uint32_t magic;
        Midia midia;
        RecusaAbertura recusa;
        const char* mensagem;  // empty: no message at all
    };
    const char* kHdd = "O HDD selecionado não parece ser um HDD de PS2!";
    const char* kArquivo = "O arquivo selecionado não parece ser um disco de PS2!";
    const Caso casos[] = {
        {"__MBR", {{0, "__MBR", 0}}, kApaMagic, Midia::Fisico, RecusaAbertura::NaoEhPs2, kHdd},
        {"magic", {{0, "__mbr", 0}}, 0x01415041u, Midia::Fisico, RecusaAbertura::NaoEhPs2, kHdd},
        {"__mb", {{0, "__mb", 0}}, kApaMagic, Midia::Fisico, RecusaAbertura::NaoEhPs2, kHdd},
        {"zeros no disco", {}, kApaMagic, Midia::Fisico, RecusaAbertura::NaoEhPs2, kHdd},
        {"imagem +X", {{0, "+X", 0}}, 0, Midia::Imagem, RecusaAbertura::NaoEhPs2, kArquivo},
        {"imagem sem magic", {{0, "__mbr", 0}}, 0, Midia::Imagem, RecusaAbertura::NaoEhPs2, kArquivo},
        {"imagem de zeros", {}, kApaMagic, Midia::Imagem, RecusaAbertura::DiscoVazio, ""},
    };
    for (const Caso& c : casos) {
        Aberto a(Disco(c.cabs, 64ull << 20, c.magic), c.midia);
        EXPECT_FALSE(a.ok) << c.nome;
        EXPECT_EQ(a.hdd.Recusa(), c.recusa) << c.nome;
        // Tests the first character, so an empty text selects the branch that expects silence. The
        // other branch compares the whole log, so a second message would fail it too.
        if (*c.mensagem)
            EXPECT_EQ(a.r.Todas(), std::string(c.mensagem) + "\n") << c.nome;
        else
            EXPECT_TRUE(a.r.mensagens.empty()) << c.nome << a.r.Todas();
        EXPECT_FALSE(a.hdd.Aberto());
        EXPECT_EQ(a.hdd.Quantidade(), 0);
    }
}

// A map holding only its first header opens normally. An empty list is therefore no sign of
// refusal; ok and Recusa tell the two apart.
TEST(Mapa, ApenasMbrDaListaVazia) {
    Aberto a(Disco({{0, "__mbr", 0}}), Midia::Fisico);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.hdd.Quantidade(), 0);
    EXPECT_EQ(a.hdd.Tamanho(), 64ll << 20);
}

// The unnamed headers at 8192 and 16384 belong to the sub-partitions of +DADOS: they are missing
// from the names but counted among the six headers. Piece 0 is the main one and the subs start at
// 1, so QtdSub is 2 for three pieces. The sizes come from the table of the main header: (1024 +
// 2048 + 1024) * 512 = 2097152 bytes.
TEST(Mapa, CadeiaDeCincoCabecalhos) {
    Aberto a(Disco({{0, "__mbr", 2048},
                    {2048, "__boot", 4096},
                    {4096, "+DADOS", 8192, 1024, {{8192, 2048}, {16384, 1024}}},
                    {8192, "", 16384},
                    {16384, "", 20480},
                    {20480, "__sistema", 0}}),
             Midia::Fisico);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.Nomes(), (std::vector<std::string>{"__boot", "+DADOS", "__sistema"}));
    TParticao& d = a.hdd.Particao(1);
    EXPECT_EQ(d.InicioPedaco(0), 4096u * 512);
    EXPECT_EQ(d.QtdSub(), 2);
    EXPECT_EQ(d.InicioPedaco(1), 8192u * 512);
    EXPECT_EQ(d.BytesPedaco(1), 2048u * 512);
    EXPECT_EQ(d.InicioPedaco(2), 16384u * 512);
    EXPECT_EQ(d.TamanhoTotal(), (1024u + 2048u + 1024u) * 512u);
    EXPECT_EQ(a.hdd.Cabecalhos().size(), 6u);
}

// 8388608 sectors * 512 is exactly 2^32 bytes, which would become 0 in 32 bits. The disk has 5 GiB
// so that the piece, starting at 1 MiB, still fits.
TEST(Mapa, PedacoDe4GiBChegaInteiro) {
    Aberto a(Disco({{0, "__mbr", 2048}, {2048, "+G", 0, 8388608}}, 5ull << 30), Midia::Imagem);
    ASSERT_EQ(a.hdd.Quantidade(), 1);
    EXPECT_EQ(a.hdd.Particao(0).BytesPedaco(0), 4294967296ull);
}

TEST(Mapa, LacoCabecalhoIlegivelEProximoAlemDoFimTerminamACaminhada) {
    struct Caso {
        const char* nome;
        uint32_t proximo;
    };
    // 2048 leads back to +A. 0x7FFFFFFF is far beyond the image. 131071 is the last sector of a 64
    // MiB image (67108864 / 512 = 131072 sectors), so a header of 1024 bytes starts there but does
    // not fit. Each case keeps the partitions already found and gives exactly one message.
    for (const Caso& c :
         {Caso{"laco", 2048}, Caso{"alem_do_fim", 0x7FFFFFFF}, Caso{"leitura_curta", 131071}}) {
        Aberto a(Disco({{0, "__mbr", 2048}, {2048, "+A", 4096}, {4096, "+B", c.proximo}}), Midia::Imagem);
        EXPECT_TRUE(a.ok) << c.nome;
        EXPECT_EQ(a.Nomes(), (std::vector<std::string>{"+A", "+B"})) << c.nome;
        EXPECT_EQ(a.r.mensagens.size(), 1u) << c.nome << a.r.Todas();
    }
}

// An image that ends before the next header of its map was cut short: the warning says so with
// both sizes (how far it reaches, and at least how far the map goes: past the last header that
// sector 0 names). A physical disk that cannot be read there says it cannot be read.
TEST(Mapa, ImagemCortadaDizAteOndeVaiEQuantoOMapaPede) {
    const uint32_t alem = 131072;  // the first sector past a 64 MiB image
    for (const Midia midia : {Midia::Imagem, Midia::Fisico}) {
        auto d = Disco({{0, "__mbr", 2048}, {2048, "+A", alem}});
        ApaHeader mbr{};
        ASSERT_TRUE(d->LerSetores(0, BytesDe(mbr)));
        // Sector 0 now names 262144 as the last header, further than the next of +A (131072). The
        // size needed must follow the larger one: 262144 * 512 + 1024 = 134218752 bytes.
        mbr.prev = 2 * alem;
        ApaChecksum(mbr);
        ASSERT_TRUE(d->GravarSetores(0, BytesDe(mbr)));
        Aberto a(std::move(d), midia);
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(a.Nomes(), (std::vector<std::string>{"+A"}));
        ASSERT_EQ(a.r.avisos.size(), 1u) << a.r.Todas();
        const Falha& f = a.r.avisos[0];
        if (midia == Midia::Imagem) {
            EXPECT_EQ(f.codigo, Codigo::ImagemIncompleta) << f;
            EXPECT_EQ(f.bytes, 64ull << 20);
            EXPECT_EQ(f.bytesNecessarios, uint64_t{2 * alem} * 512 + 1024);
        } else {
            EXPECT_EQ(f.codigo, Codigo::CabecalhoSeguinteIlegivel) << f;
        }
    }
}

// The header claims 200 entries over a table of zeros; only the limit on the count is checked
// here, not the pieces.
TEST(Mapa, MaisDeSessentaEQuatroSubParticoesSaoCortadas) {
    Aberto a(Disco({{0, "__mbr", 2048}, {2048, "+M", 0, 1024, {}, 200}}), Midia::Imagem);
    ASSERT_EQ(a.hdd.Quantidade(), 1);
    EXPECT_EQ(a.hdd.Particao(0).QtdSub(), 64);
}

// Sector 0x100000 is at 512 MiB, on a disk of 64 MiB. Opening still succeeds and the partition
// stays in the list, but mounting it is refused.
TEST(Mapa, PedacoForaDoDiscoDeixaAParticaoIndisponivel) {
    Aberto a(Disco({{0, "__mbr", 2048}, {2048, "+F", 0, 1024, {{0x100000, 2048}}}}), Midia::Imagem);
    ASSERT_EQ(a.hdd.Quantidade(), 1);
    TParticao& p = a.hdd.Particao(0);
    EXPECT_EQ(p.Estado(), EstadoParticao::Indisponivel);
    EXPECT_FALSE(p.Montar());
    EXPECT_TRUE(a.r.Contem("vai além do fim do disco"));
}

// Pieces the map cannot vouch for are never mounted: a write placed from them could land in
// another partition. The partition is listed, unavailable, with why; so is the other one of two
// that overlap (which of them is right cannot be known), and the others are unaffected.
TEST(Mapa, PedacosQueOMapaNaoGaranteDeixamAParticaoIndisponivel) {
    // In the first case +F covers sectors 2048 to 6143 and so includes the header of +G at 4096.
    // In the second the size matches, but the header at 4096 is a named partition. In the third
    // the table says 2048 sectors and the header at 4096 says 1024; the piece ends at 6144, just
    // where +G starts, so nothing overlaps.
    const struct {
        const char* nome;
        std::vector<Cab> cabs;
        Codigo motivo;
        bool outraTambem;
    } casos[] = {
        {"pedaço sobre outra partição",
         {{0, "__mbr", 2048, 2048}, {2048, "+F", 4096, 4096}, {4096, "+G", 0, 1024}},
         Codigo::PedacoSobreCabecalho,
         true},
        {"sub-partição que é outra partição",
         {{0, "__mbr", 2048, 2048}, {2048, "+F", 4096, 1024, {{4096, 1024}}}, {4096, "+G", 0, 1024}},
         Codigo::SubParticaoForaDaCadeia,
         false},
        {"sub-partição de outro tamanho",
         {{0, "__mbr", 2048, 2048},
          {2048, "+F", 4096, 1024, {{4096, 2048}}},
          {4096, "", 6144, 1024},
          {6144, "+G", 0, 1024}},
         Codigo::SubParticaoForaDaCadeia,
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Aberto a(Disco(c.cabs), Midia::Imagem);
        ASSERT_TRUE(a.ok) << a.r.Todas();
        ASSERT_EQ(a.Nomes(), (std::vector<std::string>{"+F", "+G"}));
        TParticao& f = a.hdd.Particao(0);
        EXPECT_EQ(f.Estado(), EstadoParticao::Indisponivel);
        ASSERT_TRUE(f.Motivo());
        EXPECT_EQ(f.Motivo()->codigo, c.motivo) << TextoDaFalha(*f.Motivo());
        EXPECT_FALSE(f.Montar());
        // Compared in both directions: +G must be unavailable in the overlap case and must not be
        // in the others.
        EXPECT_EQ(a.hdd.Particao(1).Estado() == EstadoParticao::Indisponivel, c.outraTambem);
    }
}

// Every named main header but __mbr and the free ones becomes a partition, of whatever type;
// only PFS ones are mounted, and the others are never reported as failures.
TEST(Mapa, TodaParticaoNomeadaViraObjetoComSeuTipo) {
    auto d = DiscoFormatado(2ull << 30, {{"__system", k128MiB, {}},
                                         {"+U", k128MiB, {}},
                                         {"__outra", k128MiB, {}, 0x0001},
                                         {"PP.SLUS_200.62", k128MiB, {}, kApaTipoJogoHdl},
                                         {"+JOGO", k128MiB, {}, kApaTipoJogoHdl},
                                         {"__empty", k128MiB, {}, kApaTipoVazio}});
    Montagem m(*d);
    ASSERT_TRUE(m.aberto) << m.relator->Todas();
    struct Esperado {
        std::string nome;
        bool sistema, pfs, jogo;
        std::string tipo;
    };
    // The names and types are crossed on purpose: __outra is a system partition without being PFS,
    // and +JOGO is a game despite a name like that of +U. __empty is left out because it must not
    // be listed, so six entries give five.
    const std::vector<Esperado> esperado = {{"__system", true, true, false, "PFS"},
                                            {"+U", false, true, false, "PFS"},
                                            {"__outra", true, false, false, "tipo 0x0001"},
                                            {"PP.SLUS_200.62", false, false, true, "jogo HDL"},
                                            {"+JOGO", false, false, true, "jogo HDL"}};
    ASSERT_EQ(m.hdd->Quantidade(), static_cast<int>(esperado.size()));
    for (int i = 0; i < m.hdd->Quantidade(); ++i) {
        TParticao& p = m.hdd->Particao(i);
        const Esperado& e = esperado[static_cast<size_t>(i)];
        EXPECT_EQ(p.Nome(), e.nome);
        EXPECT_EQ(p.EhSistema(), e.sistema) << e.nome;
        EXPECT_EQ(p.EhPfs(), e.pfs) << e.nome;
        EXPECT_EQ(p.EhJogo(), e.jogo) << e.nome;
        EXPECT_EQ(TextoTipoApa(p.Tipo(), Idioma::Portugues), e.tipo) << e.nome;
        EXPECT_EQ(static_cast<bool>(p.Montar()), e.pfs) << e.nome;
    }
    // Checked after the loop has called Montar on each partition, so it also proves that a refused
    // mount of another type leaves no message.
    EXPECT_TRUE(m.relator->mensagens.empty()) << m.relator->Todas();
    // The checker looks at the PFS ones only, and reports nothing of the others.
    const RelatorioVerificacao r = VerificarDisco(*m.hdd);
    EXPECT_TRUE(r.Limpo());
    EXPECT_EQ(r.particoes, 2);
}

}  // namespace
