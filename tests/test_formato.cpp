// Formatting: the image's bytes, the layout of large pieces and the empty file system it leaves.
#include <gtest/gtest.h>

#include <cstring>

#include "pc/AdicaoPc.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Registros.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/TFPS_Bitmap.h"
#include "tests/apoio/Apoio.h"
#include "tests/apoio/Cortes.h"
#include "texto/Numero.h"
#include "texto/TextosNucleo.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// k128MiB counts 512-byte sectors, so the product is a byte position: 262,144 * 512 = 134,217,728.
constexpr uint64_t kInicio = uint64_t{k128MiB} * 512;  // the first partition follows __mbr

std::vector<uint8_t> Ler(DispositivoMemoria& d, uint64_t pos, size_t n) {
    std::vector<uint8_t> b((n + 511) / 512 * 512);
    EXPECT_TRUE(d.LerSetores(pos, std::as_writable_bytes(std::span(b))));
    b.resize(n);
    return b;
}

void Encher(DispositivoMemoria& d, uint64_t pos, size_t n, uint8_t v) {
    std::vector<uint8_t> b(n, v);
    ASSERT_TRUE(d.GravarSetores(pos, std::as_bytes(std::span(b))));
}

// Counts zones from the main piece's start, so Zona(512) lies 4 MiB into the partition. Zones of a
// sub-partition have to be computed from that piece's own start.
uint64_t Zona(uint32_t z) {
    return kInicio + uint64_t{z} * 8192;
}

TEST(Formatar, ImagemDeUmaParticaoDe128MiBByteAByte) {
    auto d = DiscoComMapa(1ull << 30, {{"+P", k128MiB, {}}});
    // The filler makes the checks for zero below meaningful: a zero found in these 21 zones was
    // written by the format, and 0xAA left in zone 532 shows where it stopped.
    Encher(*d, Zona(512), 21 * 8192, 0xAA);  // old content, up to and with zone 532
    Montagem m(*d);
    ASSERT_TRUE(m.hdd->Particao(0).Formatar());

    const auto sb = Ler(*d, Zona(512), 8192);
    // Numbers are stored low byte first. Bytes 24 and 25 (0x02, 0x02) give 514, the log's zone,
    // and byte 30 its 16 zones; bytes 32 and 33 (0x12, 0x02) give 530, the root inode's zone.
    const uint8_t esperado[40] = {0x00, 0x53, 0x46, 0x50, 3,    0,    0, 0, 0x02, 0x02, 0,    0,    0, 0,
                                  0,    0,    0,    0x20, 0,    0,    0, 0, 0,    0,    0x02, 0x02, 0, 0,
                                  0,    0,    16,   0,    0x12, 0x02, 0, 0, 0,    0,    1,    0};
    EXPECT_EQ(std::memcmp(sb.data(), esperado, 40), 0);
    // The backup superblock sits one sector after the first and must be identical to it.
    EXPECT_EQ(std::memcmp(sb.data(), sb.data() + 512, 512), 0);
    EXPECT_TRUE(std::all_of(sb.begin() + 40, sb.begin() + 512, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(sb.begin() + 1024, sb.end(), [](uint8_t b) { return b == 0; }));

    // Zones 0 to 531 marked used: up to the root folder's data zone.
    const auto bitmap = Ler(*d, Zona(513), 8192);
    // One bit per zone, lowest bit first: 66 full bytes cover zones 0 to 527, and 0x0F in the next
    // byte marks 528 to 531.
    EXPECT_TRUE(std::all_of(bitmap.begin(), bitmap.begin() + 66, [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(bitmap[66], 0x0F);
    EXPECT_TRUE(std::all_of(bitmap.begin() + 67, bitmap.end(), [](uint8_t b) { return b == 0; }));

    // The log takes zones 514 to 529. Past its four-byte mark it must be all zero, so nothing of
    // the old content can be read as log entries.
    const auto log = Ler(*d, Zona(514), 16 * 8192);
    EXPECT_EQ(std::memcmp(log.data(), "LSFP", 4), 0);
    EXPECT_TRUE(std::all_of(log.begin() + 4, log.end(), [](uint8_t b) { return b == 0; }));

    const auto raiz = Ler(*d, Zona(530), 1024);
    PfsInode inode = RegistroDe<PfsInode>(std::as_bytes(std::span(raiz)));
    // PfsChecksum overwrites the field in the record, so the stored value is kept first and
    // compared with the recomputed one.
    const uint32_t soma = inode.checksum;
    PfsChecksum(inode);
    EXPECT_EQ(static_cast<uint32_t>(inode.checksum), soma);
    // The three times are the format's (now), all equal.
    EXPECT_EQ(std::memcmp(raiz.data() + 960, raiz.data() + 968, 8), 0);
    EXPECT_EQ(std::memcmp(raiz.data() + 960, raiz.data() + 976, 8), 0);
    // Equal times alone would also hold for three equal invalid values; this requires one that
    // converts to a real date.
    EXPECT_TRUE(ParaDataHora(inode.modifiedTime).has_value());
    EXPECT_EQ(static_cast<uint32_t>(inode.location.zone), 530u);
    EXPECT_EQ(static_cast<uint32_t>(inode.lastDescriptor.zone), 530u);
    EXPECT_EQ(static_cast<uint32_t>(inode.segments[1].zone), 531u);
    EXPECT_EQ(inode.mode, 0x11FF);
    EXPECT_EQ(inode.attributes, 0xA0);
    EXPECT_EQ(std::memcmp(raiz.data() + 956, "\0\0\0\0", 4), 0);  // owner and group 0
    // The size is the single 512-byte block of records checked below, while zoneCount covers zone
    // 530 with the inode and zone 531 with the data.
    EXPECT_EQ(inode.size, 512u);
    EXPECT_EQ(inode.zoneCount, 2u);
    EXPECT_EQ(inode.segmentCount, 2u);
    EXPECT_EQ(inode.descriptorCount, 1u);

    const auto dados = Ler(*d, Zona(531), 512);
    // Both records name inode 0x0212 = 530, since the root is its own parent. The last two bytes
    // of each fixed part join the folder kind 0x1000 with the record's length: 0x100C is 12 bytes
    // and 0x11F4 is 500, which together fill the 512-byte block.
    const uint8_t registros[24] = {0x12, 0x02, 0, 0, 0, 1, 0x0C, 0x10, '.', 0,   0, 0,
                                   0x12, 0x02, 0, 0, 0, 2, 0xF4, 0x11, '.', '.', 0, 0};
    EXPECT_EQ(std::memcmp(dados.data(), registros, 24), 0);
    EXPECT_TRUE(std::all_of(dados.begin() + 24, dados.end(), [](uint8_t b) { return b == 0; }));

    EXPECT_EQ(Ler(*d, Zona(532), 1)[0], 0xAA);    // the image ends at zone 532
    EXPECT_EQ(Ler(*d, kInicio + 4096, 1)[0], 0);  // the first 4 MiB are not written
}

TEST(Formatar, ParticaoVaziaDepoisDeMontada) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr) << m.relator->Todas();
    EXPECT_EQ(p->Raiz()->Quantidade(), 2);
    EXPECT_EQ(p->TamanhoLivre(), 134217728 - 532 * 8192);
    DefinirSeparadores({",", "."});
    EXPECT_EQ(TextoTamanhoLivre(*p), "123.84MB");
    auto livres = ListarLivresParticao(*p);
    ASSERT_TRUE(livres);
    ASSERT_FALSE(livres->empty());
    EXPECT_EQ(static_cast<uint32_t>(livres->front().zone), 532u);
    EXPECT_EQ(m.relator->mensagens.size(), 0u) << m.relator->Todas();
}

// Formatting a mounted partition: what the mount held (bitmaps, folders, the root's list) is the
// new, empty file system's, so that a change right after it lands on that.
TEST(Formatar, ParticaoMontadaSegueComOSistemaNovo) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {k128MiB}}});
    {
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr);
        for (const char* nome : {"a", "b", "c"})
            ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario(nome, BytesAleatorios(30000, 1))));
        ASSERT_TRUE(p->Formatar()) << m.relator->Todas();
        EXPECT_EQ(p->Raiz()->Quantidade(), 2);
        ASSERT_TRUE(AdicionarArquivo(*p->Raiz(), ArquivoTemporario("novo", BytesAleatorios(30000, 2))))
            << m.relator->Todas();
    }
    Montagem m(*d);
    TParticao* p = m.Particao("+P");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Raiz()->Quantidade(), 3);
    EXPECT_EQ(p->Raiz()->Entrada(2).Nome, "novo");
    EXPECT_EQ(Linhas(Verificar(*d)), "");
}

TEST(Formatar, SubParticoesGanhamBitmapEOContadorNoSuperbloco) {
    auto d = DiscoFormatado(2ull << 30, {{"+S", k128MiB, {k128MiB, k128MiB}}});
    const uint64_t sub1 = kInicio + uint64_t{k128MiB} * 512;
    EXPECT_EQ(Ler(*d, Zona(512), 512)[20], 2);
    const auto b = Ler(*d, sub1 + 8192, 2048);
    EXPECT_EQ(b[0], 3);
    EXPECT_TRUE(std::all_of(b.begin() + 1, b.end(), [](uint8_t x) { return x == 0; }));
    Montagem m(*d);
    TParticao* p = m.Particao("+S");
    ASSERT_NE(p, nullptr) << m.relator->Todas();
    EXPECT_EQ(p->Estado(), EstadoParticao::Montada);
    EXPECT_EQ(p->TamanhoLivre(), 3 * (128ll << 20) - 532 * 8192 - 2 * 16384);
    std::vector<PfsSegment> livres;
    ASSERT_TRUE(p->Bitmap(1)->ListarLivres(livres));
    EXPECT_EQ(static_cast<uint32_t>(livres.front().zone), 2u);
}

TEST(Formatar, PedacosMaioresQue512MiBReservamTodoOBitmap) {
    constexpr uint32_t k1GiB = 8 * k128MiB;
    auto d = DiscoComMapa(4ull << 30, {{"+G", k1GiB, {k1GiB}}});
    const uint64_t sub1 = kInicio + uint64_t{k1GiB} * 512;
    Encher(*d, Zona(513), 2 * 8192, 0x5A);
    Encher(*d, sub1 + 8192, 2 * 8192, 0x5A);
    {
        Montagem m(*d);
        ASSERT_TRUE(m.hdd->Particao(0).Formatar());
    }
    const auto sb = Ler(*d, Zona(512), 40);
    EXPECT_EQ(sb[20], 1);                  // sub-partition count
    EXPECT_EQ(sb[24] | sb[25] << 8, 515);  // log after two bitmap zones
    EXPECT_EQ(sb[32] | sb[33] << 8, 531);  // root inode
    const auto bitmap = Ler(*d, Zona(513), 2 * 8192);
    EXPECT_EQ(bitmap[66], 0x1F);  // zones 0 to 532
    EXPECT_TRUE(std::all_of(bitmap.begin() + 67, bitmap.end(), [](uint8_t x) { return x == 0; }));
    const auto bsub = Ler(*d, sub1 + 8192, 2 * 8192);
    EXPECT_EQ(bsub[0], 0x07);  // header zone and both bitmap zones
    EXPECT_TRUE(std::all_of(bsub.begin() + 1, bsub.end(), [](uint8_t x) { return x == 0; }));

    Montagem m(*d);
    TParticao* p = m.Particao("+G");
    ASSERT_NE(p, nullptr) << m.relator->Todas();
    EXPECT_EQ(p->Raiz()->Inode, 531u);
    std::vector<PfsSegment> livres;
    ASSERT_TRUE(p->Bitmap(1)->ListarLivres(livres));
    EXPECT_EQ(static_cast<uint32_t>(livres.front().zone), 3u);
    EXPECT_EQ(p->TamanhoLivre(), 2 * (1ll << 30) - 533 * 8192 - 3 * 8192);
}

// The bitmaps a format writes: zones 0 to 530 + B of a main piece and 0 to B of a sub-partition
// marked used, B = piece / 512 MiB (at least 1) from 128 MiB up, and 8, 16, 1 and 1 zones for the
// 8, 16, 32 and 64 MiB pieces that another build of the console's driver makes; every bitmap zone
// written, zero past the marks. The checker finds such a disk clean.
TEST(Formatar, ZonasMarcadasPorTamanhoDePedaco) {
    struct Caso {
        uint32_t setores;
        uint32_t zonasBitmap;  // B
    };
    for (const Caso& c :
         {Caso{k128MiB, 1}, Caso{8 * k128MiB, 2}, Caso{32 * k128MiB, 8}, Caso{k128MiB / 16, 8},
          Caso{k128MiB / 8, 16}, Caso{k128MiB / 4, 1}, Caso{k128MiB / 2, 1}}) {
        SCOPED_TRACE(c.setores / 2048);
        auto d = DiscoComMapa(uint64_t{k128MiB + 2 * c.setores} * 512, {{"+P", c.setores, {c.setores}}});
        const uint64_t sub = kInicio + uint64_t{c.setores} * 512;
        Encher(*d, Zona(513), c.zonasBitmap * 8192, 0x5A);
        Encher(*d, sub + 8192, c.zonasBitmap * 8192, 0x5A);
        {
            Montagem m(*d);
            ASSERT_TRUE(m.hdd->Particao(0).Formatar()) << m.relator->Todas();
        }
        auto marcadas = [](const std::vector<uint8_t>& bits) {
            uint64_t n = 0;
            while (n < bits.size() * 8 && (bits[n / 8] >> (n % 8) & 1)) ++n;
            for (uint64_t z = n; z < bits.size() * 8; ++z)
                if (bits[z / 8] >> (z % 8) & 1) return uint64_t{0};  // a mark past the first run
            return n;
        };
        EXPECT_EQ(marcadas(Ler(*d, Zona(513), c.zonasBitmap * 8192)), 531u + c.zonasBitmap);
        EXPECT_EQ(marcadas(Ler(*d, sub + 8192, c.zonasBitmap * 8192)), 1u + c.zonasBitmap);
        const auto sb = Ler(*d, Zona(512), 40);
        EXPECT_EQ(sb[24] | sb[25] << 8, 513 + static_cast<int>(c.zonasBitmap));  // log
        EXPECT_EQ(sb[32] | sb[33] << 8, 529 + static_cast<int>(c.zonasBitmap));  // root inode
        EXPECT_EQ(sb[20], 1);
        EXPECT_EQ(Linhas(Verificar(*d)), "");
    }
}

// A device that keeps the position of every write.
class Gravacoes final : public Dispositivo {
  public:
    explicit Gravacoes(Dispositivo& base) : base_(base) {}
    uint64_t Tamanho() const override { return base_.Tamanho(); }
    Status LerSetores(uint64_t p, std::span<std::byte> d) override { return base_.LerSetores(p, d); }
    Status GravarSetores(uint64_t p, std::span<const std::byte> o) override {
        posicoes.push_back(p);
        return base_.GravarSetores(p, o);
    }
    Status Descarregar() override { return base_.Descarregar(); }
    std::string Nome() const override { return base_.Nome(); }
    std::vector<uint64_t> posicoes;

  private:
    Dispositivo& base_;
};

// Log, root data, root inode, bitmaps (main, then sub-partitions), backup superblock, superblock:
// until the last write the piece holds no file system (its superblock zone is cleared first).
TEST(Formatar, OrdemDasGravacoes) {
    auto d = DiscoComMapa(1ull << 30, {{"+P", k128MiB, {k128MiB}}});
    const uint64_t sub = kInicio + uint64_t{k128MiB} * 512;
    RelatorGravador r;
    THDD hdd(r);
    auto gravacoes = std::make_unique<Gravacoes>(*d);
    // The reference is taken before the pointer is moved into hdd, which is the one way left to
    // reach the list afterwards.
    Gravacoes& g = *gravacoes;
    ASSERT_TRUE(hdd.AbrirDispositivo(std::move(gravacoes), Midia::Imagem));
    ASSERT_TRUE(hdd.Particao(0).Formatar()) << r.Todas();
    // Zone 512 appears twice, first cleared and last with the superblock. The list starts when the
    // device is opened, so it also shows that opening wrote nothing.
    EXPECT_EQ(g.posicoes, (std::vector<uint64_t>{Zona(512), Zona(514), Zona(531), Zona(530), Zona(513),
                                                 sub + 8192, Zona(512) + 512, Zona(512)}));
}

TEST(Bitmap, CorridaDe70000ZonasViraDuas) {
    constexpr uint32_t k1GiB = 8 * k128MiB;
    auto d = DiscoFormatado(2ull << 30, {{"+G", k128MiB, {k1GiB}}});
    Montagem m(*d);
    TParticao* p = m.Particao("+G");
    ASSERT_NE(p, nullptr);
    // Mark zones 3 .. 9 and everything from 70,010 on, leaving zones 10 .. 70,009 free.
    ASSERT_TRUE(MarcarZonasParticao(*p, std::vector{PfsSegment::De(3, 1, 7)}, true));
    std::vector<PfsSegment> resto;
    for (uint32_t z = 70010; z < 131072; z += 60000)
        resto.push_back(PfsSegment::De(z, 1, static_cast<uint16_t>(std::min(60000u, 131072 - z))));
    ASSERT_TRUE(MarcarZonasParticao(*p, resto, true));
    std::vector<PfsSegment> livres;
    ASSERT_TRUE(p->Bitmap(1)->ListarLivres(livres));
    ASSERT_EQ(livres.size(), 2u);
    EXPECT_EQ(static_cast<uint32_t>(livres[0].zone), 10u);
    EXPECT_EQ(livres[0].count, 65535);
    // Every free zone is in a run: the next one starts right after the full one.
    EXPECT_EQ(static_cast<uint32_t>(livres[1].zone), 10u + 65535);
    EXPECT_EQ(livres[1].count, 4465);
    auto usadas = p->Bitmap(1)->ContarUsadas();
    ASSERT_TRUE(usadas);
    EXPECT_EQ(*usadas, 131072u - 70000u);
}

}  // namespace
