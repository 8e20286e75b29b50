// Mounting: superblocks that are refused, the logs that make a partition read-only, and the
// checks of the root.
#include <gtest/gtest.h>

#include <cstring>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/registros/Registros.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// The tests format a memory disk, overwrite a few 32-bit words with Poke32 and only then mount it,
// to see which damage refuses the partition and which leaves it readable but closed to changes.
// Zona turns a zone number of the first partition into the byte position that Poke32 needs. This
// constant is where that partition starts, converted from sectors to bytes.
constexpr uint64_t kInicio = uint64_t{k128MiB} * 512;
// Assumes zones of 8192 bytes: Zona(512), where the superblock is, lies 4 MiB after the start of
// the partition.
uint64_t Zona(uint32_t z) {
    return kInicio + uint64_t{z} * 8192;
}

// The device works in whole sectors, so the sector is read, patched and written back. The four
// bytes must not cross its end: pos % 512 may be at most 508. For Zona(530) + 984 the sector
// starts at 512 within the zone and the offset is 472. A failed ASSERT leaves only this function,
// not the test.
void Poke32(DispositivoMemoria& d, uint64_t pos, uint32_t v) {
    std::array<std::byte, 512> s{};
    const uint64_t setor = pos / 512 * 512;
    ASSERT_TRUE(d.LerSetores(setor, s));
    std::memcpy(s.data() + (pos - setor), &v, 4);
    ASSERT_TRUE(d.GravarSetores(setor, s));
}

TEST(Montar, SuperblocoRecusadoDeixaAParticaoListadaMasNaoMontada) {
    struct Caso {
        const char* nome;
        uint64_t deslocamento;
        uint32_t valor;
        const char* mensagem;
    };
    // As the console refuses them; zones of another size it mounts, this tool does not read.
    for (const Caso& c : {Caso{"sem_assinatura", 0, 0, "assinatura ausente"}, Caso{"versao_4", 4, 4, "versão 4"},
                          Caso{"raiz_fora", 32, 0x00FFFFFF, "fora da partição"},
                          Caso{"zona_0", 16, 0, "zonas de 0 bytes; o console só monta"},
                          Caso{"zona_maxima", 16, 0xFFFFFFFF, "zonas de 4294967295 bytes; o console"},
                          Caso{"zona_1_kib", 16, 1024, "zonas de 1024 bytes; o console"},
                          Caso{"zona_256_kib", 16, 256 * 1024, "zonas de 262144 bytes; o console"},
                          Caso{"zona_nao_potencia", 16, 12288, "zonas de 12288 bytes; o console"},
                          Caso{"zona_16_kib", 16, 16384, "só lê partições de zonas de 8192 bytes"},
                          Caso{"mais_subs_que_o_mapa", 20, 1, "o console recusa a partição"}}) {
        auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
        // Each case changes one word of a valid superblock, so the message can only come from that
        // field.
        Poke32(*d, Zona(512) + c.deslocamento, c.valor);
        Montagem m(*d);
        ASSERT_EQ(m.hdd->Quantidade(), 1) << c.nome;
        TParticao& p = m.hdd->Particao(0);
        EXPECT_FALSE(p.Montar()) << c.nome;
        EXPECT_EQ(p.Raiz(), nullptr);
        EXPECT_EQ(p.Estado(), EstadoParticao::Indisponivel);
        EXPECT_TRUE(m.relator->Contem(c.mensagem)) << m.relator->Todas();
        EXPECT_EQ(p.TamanhoLivre(), 0);
    }
}

TEST(Montar, InodeDaRaizComSomaErradaNaoMonta) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    // The root's inode is in zone 530.
    Poke32(*d, Zona(530) + 984, 1024);  // the root's size, without fixing the checksum
    Montagem m(*d);
    EXPECT_EQ(m.Particao("+P"), nullptr);
    EXPECT_TRUE(m.relator->Contem("zona 530")) << m.relator->Todas();
    EXPECT_TRUE(m.relator->Contem("soma de verificação errada"));
}

TEST(Montar, DuasVezesLeOSuperblocoUmaVez) {
    auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {}}});
    Montagem m(*d);
    TParticao& p = m.hdd->Particao(0);
    ASSERT_TRUE(p.Montar());
    // Taken after the first mount, so the second one must answer without reading the disk at all.
    const uint64_t leituras = d->Leituras();
    EXPECT_TRUE(p.Montar());
    EXPECT_EQ(d->Leituras(), leituras);
}

// Each of these leaves the partition readable but refuses every change.
TEST(Montar, DiarioApaPendenteEContadorDiferenteDeixamSomenteLeitura) {
    struct Caso {
        const char* nome;
        uint64_t posicao;
        uint32_t valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"diario_apa", 8 * 512, 0x4150414C, "diário APA"},
        {"contador_de_subs", Zona(512) + 20, 0, "abrange 0 sub-partições, mas o mapa APA lista 1"},
    };
    for (const Caso& c : casos) {
        auto d = DiscoFormatado(1ull << 30, {{"+P", k128MiB, {k128MiB}}});
        Poke32(*d, c.posicao, c.valor);
        // This log needs a second word, right after the first, to count as pending.
        if (std::string(c.nome) == "diario_apa") Poke32(*d, c.posicao + 4, 1);
        // A zone in use in the sub-partition the superblock does not count: not a grow to finish.
        if (std::string(c.nome) == "contador_de_subs") Poke32(*d, 2ull * k128MiB * 512 + 8192, 0x07);
        // Copied after the damage and before mounting, so the final comparison catches a write
        // made by the mount itself as well as by the refused changes.
        const auto antes = d->Copia();
        Montagem m(*d);
        TParticao* p = m.Particao("+P");
        ASSERT_NE(p, nullptr) << c.nome << m.relator->Todas();
        EXPECT_TRUE(m.relator->Contem(c.mensagem)) << c.nome << "\n" << m.relator->Todas();
        EXPECT_FALSE(p->Raiz()->GravarEntradas()) << c.nome;
        EXPECT_FALSE(p->Renomear("+NOVO")) << c.nome;
        EXPECT_TRUE(d->IgualA(*antes)) << c.nome;
    }
}

}  // namespace
