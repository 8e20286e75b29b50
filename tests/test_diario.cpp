// The PFS log: the bytes a change writes, the replay at mount (and reading through it when the
// disk may not be written), and logs written by hand in the console's layout.
#include <gtest/gtest.h>

#include "disk/DispositivoFalho.h"
#include "pc/AdicaoPc.h"

#include <cstring>

#include "pfs/diario/Diario.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Registros.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Arvore.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

constexpr uint64_t kInicio = uint64_t{k128MiB} * 512;
constexpr uint64_t kDiario = kInicio + 514ull * 8192;  // the log of a 128 MiB main piece
const uint64_t kSub1 = kInicio + uint64_t{k128MiB} * 512;

std::unique_ptr<DispositivoMemoria> Base() {
    auto d = DiscoFormatado(2ull << 30, {{"+P", k128MiB, {k128MiB}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    if (!p) std::abort();
    for (const char* nome : {"um.txt", "dois.txt"})
        if (!AdicionarArquivo(*p->Raiz(), ArquivoTemporario(nome, BytesAleatorios(3000, 1)))) std::abort();
    // "pasta" goes to the sub-partition: the main piece's free zones are taken while it is made.
    std::vector<PfsSegment> principal;
    if (!p->Bitmap(0)->ListarLivres(principal)) std::abort();
    if (!MarcarZonasParticao(*p, principal, true) || !p->Raiz()->CriarPasta("pasta") ||
        !MarcarZonasParticao(*p, principal, false))
        std::abort();
    return d;
}

Arvore Ler(Dispositivo& d, Acesso a = Acesso::LeituraEscrita, RelatorGravador* copia = nullptr) {
    Montagem m(d, Midia::Imagem, a);
    TParticao* p = m.Particao("+P");
    EXPECT_NE(p, nullptr) << m.relator->Todas();
    if (copia) *copia = *m.relator;
    auto arvore = p ? LerArvore(*p) : Resultado<Arvore>(Falha(Codigo::Externo).Motivo("sem +P"));
    EXPECT_TRUE(arvore) << (arvore ? "" : TextoDaFalha(arvore.falha()));
    return arvore ? *arvore : Arvore{};
}

CabecalhoDiario LerCabecalho(DispositivoMemoria& d) {
    CabecalhoDiario c{};
    EXPECT_TRUE(d.LerSetores(kDiario, BytesDe(c)));
    return c;
}

bool Renomear(THDD& h) {
    TParticao* p = h.ProcurarParticao("+P");
    return p && p->Montar() && p->Raiz()->RenomearEntrada(*p->Raiz()->Procurar("um.txt"), "renomeado.txt");
}

// A log written by hand, as the console's driver would leave it.
struct EntradaManual {
    uint8_t sub;
    uint32_t setor;
    uint16_t logSector;
    std::array<std::byte, 1024> bloco;
};

void EscreverDiario(DispositivoMemoria& d, const std::vector<EntradaManual>& entradas,
                    bool estragarSoma = false, uint32_t magic = kPfsLogMagic) {
    CabecalhoDiario c{};
    c.magic = magic;
    c.count = static_cast<uint16_t>(entradas.size());
    for (size_t i = 0; i < entradas.size(); ++i) {
        c.entries[i].sector = entradas[i].setor;
        c.entries[i].sub = entradas[i].sub;
        c.entries[i].logSector = entradas[i].logSector;
        ASSERT_TRUE(d.GravarSetores(kDiario + uint64_t{entradas[i].logSector} * 512, entradas[i].bloco));
    }
    c.checksum = static_cast<uint16_t>(SomaDiario(c) + (estragarSoma ? 1 : 0));
    ASSERT_TRUE(d.GravarSetores(kDiario, BytesDe(c)));
}

// The blocks in which two disks differ, with their places.
std::vector<EntradaManual> Diferencas(DispositivoMemoria& a, DispositivoMemoria& b) {
    std::vector<EntradaManual> r;
    for (uint8_t sub : {uint8_t{0}, uint8_t{1}}) {
        const uint64_t inicio = sub == 0 ? kInicio : kSub1;
        for (uint32_t setor = sub == 0 ? 8192 : 0; setor < 16 * 2000; setor += 2) {
            if (sub == 0 && setor >= 514 * 16 && setor < 530 * 16) continue;  // the log itself
            std::array<std::byte, 1024> x{}, y{};
            EXPECT_TRUE(a.LerSetores(inicio + uint64_t{setor} * 512, x));
            EXPECT_TRUE(b.LerSetores(inicio + uint64_t{setor} * 512, y));
            if (x != y) r.push_back({sub, setor, 0, y});
        }
    }
    return r;
}

TEST(Diario, UmaMudancaGravaCopiasCabecalhoEDepoisOLugar) {
    const auto base = Base();
    // The state the change leads to, and the blocks it changes.
    const auto novo = base->Copia();
    {
        Montagem m(*novo);
        ASSERT_TRUE(Renomear(*m.hdd));
    }
    // The same change, stopped after the flush that follows the header: what is on the disk
    // then is the log with its entries and nothing in place.
    const auto cortado = base->Copia();
    DispositivoFalho f(*cortado);
    f.CortarAposDescarga(3);  // contents, copies, header
    {
        Montagem m(f);
        (void)Renomear(*m.hdd);
    }
    const CabecalhoDiario c = LerCabecalho(*cortado);
    const auto diferencas = Diferencas(*base, *novo);
    EXPECT_EQ(c.magic, 0x5046534Cu);
    std::array<uint8_t, 4> magic;
    std::memcpy(magic.data(), &c, 4);
    EXPECT_EQ(magic, (std::array<uint8_t, 4>{0x4C, 0x53, 0x46, 0x50}));
    // Exactly the blocks the change alters are logged.
    ASSERT_EQ(c.count, diferencas.size());
    uint32_t soma = 0;
    for (size_t i = 8; i < 1024; i += 4) soma += RegistroDe<U32>(BytesDe(c).subspan(i));
    EXPECT_EQ(c.checksum, soma & 0xFFFF);
    for (int i = c.count; i < kEntradasDiario; ++i) {
        EXPECT_EQ(c.entries[i].sector, 0u);
        EXPECT_EQ(c.entries[i].logSector, 0);
    }
    for (int i = 0; i < c.count; ++i) {
        const EntradaDiario& e = c.entries[i];
        EXPECT_EQ(e.sub, diferencas[i].sub);
        EXPECT_EQ(e.sector, diferencas[i].setor);
        EXPECT_EQ(e.logSector, 2 + 2 * i);
        // The copy is the block as the change leaves it.
        std::array<std::byte, 1024> copia{}, final{};
        ASSERT_TRUE(cortado->LerSetores(kDiario + uint64_t{e.logSector} * 512, copia));
        ASSERT_TRUE(novo->LerSetores(kInicio + uint64_t{e.sector} * 512, final));
        EXPECT_EQ(copia, final) << "entrada " << i;
        // And nothing of it is in place yet.
        std::array<std::byte, 1024> noLugar{}, antes{};
        ASSERT_TRUE(cortado->LerSetores(kInicio + uint64_t{e.sector} * 512, noLugar));
        ASSERT_TRUE(base->LerSetores(kInicio + uint64_t{e.sector} * 512, antes));
        EXPECT_EQ(noLugar, antes);
    }
    // A finished change leaves the clean log.
    const CabecalhoDiario limpo = LerCabecalho(*novo);
    EXPECT_EQ(limpo.magic, kPfsLogMagic);
    EXPECT_EQ(limpo.count, 0);
    EXPECT_EQ(limpo.checksum, 0);

    // Reading only: the logged blocks are read as if replayed, and nothing is written.
    const auto antesDeLer = cortado->Copia();
    EXPECT_EQ(Ler(*cortado, Acesso::SomenteLeitura), Ler(*novo));
    EXPECT_TRUE(cortado->IgualA(*antesDeLer));
    // Mounting for writing replays it, once.
    RelatorGravador r;
    EXPECT_EQ(Ler(*cortado, Acesso::LeituraEscrita, &r), Ler(*novo));
    EXPECT_TRUE(r.Contem("diário do PFS reaplicado em +P: " + std::to_string(c.count) + " blocos"))
        << r.Todas();
    EXPECT_EQ(LerCabecalho(*cortado).count, 0);
    RelatorGravador depois;
    Ler(*cortado, Acesso::LeituraEscrita, &depois);
    EXPECT_FALSE(depois.Contem("reaplicado"));
}

TEST(Diario, CadaRodadaTemQuatroDescargas) {
    const auto base = Base();
    Montagem m(*base);
    ASSERT_NE(m.Particao("+P"), nullptr);
    base->ZerarContadores();
    ASSERT_TRUE(Renomear(*m.hdd));
    EXPECT_EQ(base->Descargas(), 5u);  // the contents' flush, then the round's four
}

TEST(Diario, ReplayDeDiariosEscritosAMao) {
    const auto base = Base();
    struct Caso {
        const char* nome;
        std::function<bool(THDD&)> mudanca;
        std::vector<uint16_t> setoresDeLog;  // where the copies go, in entry order
    };
    const Caso casos[] = {
        {"entrada_renomeada", Renomear, {2, 4, 6, 8, 10, 12}},
        {"entrada_nova_numa_pasta_da_sub_particao",
         [](THDD& h) {
             TParticao* p = h.ProcurarParticao("+P");
             if (!p || !p->Montar()) return false;
             auto pasta = AbrirPasta(*p, "/pasta");
             EXPECT_TRUE(pasta);
             EXPECT_EQ((*pasta)->SubParticao, 1);
             return pasta && (*pasta)->SubParticao == 1 && (*pasta)->CriarPasta("nova");
         },
         {40, 2, 250, 16, 8, 100, 20, 30}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto novo = base->Copia();
        {
            Montagem m(*novo);
            ASSERT_TRUE(c.mudanca(*m.hdd));
        }
        auto entradas = Diferencas(*base, *novo);
        ASSERT_GE(entradas.size(), 1u);
        ASSERT_LE(entradas.size(), c.setoresDeLog.size());
        std::reverse(entradas.begin(), entradas.end());  // entries need not follow the disk's order
        for (size_t i = 0; i < entradas.size(); ++i) entradas[i].logSector = c.setoresDeLog[i];
        const auto comDiario = base->Copia();
        EscreverDiario(*comDiario, entradas);
        EXPECT_EQ(Ler(*comDiario, Acesso::SomenteLeitura), Ler(*novo));
        EXPECT_EQ(Ler(*comDiario), Ler(*novo));
        EXPECT_TRUE(Diferencas(*comDiario, *novo).empty()) << "o replay deixa os mesmos bytes que a mudança";
    }
}

TEST(Diario, DiariosRecusadosNaoCopiamNada) {
    const auto base = Base();
    const auto novo = base->Copia();
    {
        Montagem m(*novo);
        ASSERT_TRUE(Renomear(*m.hdd));
    }
    auto entradas = Diferencas(*base, *novo);
    for (size_t i = 0; i < entradas.size(); ++i) entradas[i].logSector = static_cast<uint16_t>(2 + 2 * i);
    struct Caso {
        const char* nome;
        bool estragarSoma;
        uint32_t magic;
    };
    for (const Caso& c :
         {Caso{"assinatura_errada", false, 0x12345678}, Caso{"soma_errada", true, kPfsLogMagic}}) {
        SCOPED_TRACE(c.nome);
        const auto d = base->Copia();
        EscreverDiario(*d, entradas, c.estragarSoma, c.magic);
        EXPECT_EQ(Ler(*d), Ler(*base));
        const CabecalhoDiario limpo = DiarioLimpo(), depois = LerCabecalho(*d);
        EXPECT_EQ(std::memcmp(&depois, &limpo, 1024), 0) << "o cabeçalho volta ao diário limpo";
    }
}

// A write that fails after the round's header may be on the disk: the message says that the next
// mount completes the change, and it does.
TEST(Diario, FalhaDepoisDoCabecalhoDizQueAMontagemCompleta) {
    const auto d = Base();
    {
        DispositivoFalho f(*d);
        f.FalharGravacao(3);  // the copies, the header, then the blocks in place
        Montagem m(f);
        EXPECT_FALSE(Renomear(*m.hdd));
        EXPECT_TRUE(m.relator->Contem("será completada quando o disco for montado de novo"))
            << m.relator->Todas();
    }
    EXPECT_EQ(Ler(*d).count("/renomeado.txt"), 1u);
}

// An entry the console refuses (a sub-partition it lacks, the first 4 MiB, a sub-partition's own
// APA header, past the end of its piece): the log is not replayed here either. The partition
// reads as the accepted entries say, nothing is written and it stays read-only, with a message.
TEST(Diario, EntradasRecusadasDeixamAParticaoSomenteLeitura) {
    const auto base = Base();
    const auto novo = base->Copia();
    {
        Montagem m(*novo);
        ASSERT_TRUE(Renomear(*m.hdd));
    }
    const auto aceitas = Diferencas(*base, *novo);
    std::array<std::byte, 1024> lixo;
    lixo.fill(std::byte{0xEE});
    const struct {
        const char* nome;
        EntradaManual entrada;
        const char* motivo;
    } casos[] = {
        {"sub-partição que não existe", {2, 9000, 0, lixo}, "sub-partição 2"},
        {"primeiros 4 MiB", {0, 100, 0, lixo}, "primeiros 4 MiB"},
        {"cabeçalho da sub-partição", {1, 0, 0, lixo}, "cabeçalho APA da sub-partição 1"},
        {"além do pedaço", {1, k128MiB - 1, 0, lixo}, "além do fim do pedaço 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto entradas = aceitas;
        entradas.push_back(c.entrada);
        for (size_t i = 0; i < entradas.size(); ++i) entradas[i].logSector = static_cast<uint16_t>(2 + 2 * i);
        const auto d = base->Copia();
        EscreverDiario(*d, entradas);
        const auto antes = d->Copia();
        RelatorGravador r;
        EXPECT_EQ(Ler(*d, Acesso::LeituraEscrita, &r), Ler(*novo));
        EXPECT_TRUE(r.Contem(c.motivo)) << r.Todas();
        EXPECT_TRUE(r.Contem("aberta somente para leitura")) << r.Todas();
        EXPECT_TRUE(d->IgualA(*antes)) << "nada foi gravado";
    }
}

}  // namespace
