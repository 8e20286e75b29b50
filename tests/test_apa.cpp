// Checksums of APA headers and PFS inodes, and the partition-name rules.
#include <gtest/gtest.h>

#include <cstring>

#include "disk/ApaHeader.h"
#include "pfs/montagem/Formato.h"
#include "pfs/registros/Registros.h"

using namespace tessivar;

namespace {

struct CasoSoma {
    const char* nome;
    // Offsets are in bytes from the start of the header, and the cases start at 4 because the
    // checksum itself sits at 0.
    std::vector<std::pair<size_t, uint32_t>> palavras;  // word offset, value
    uint32_t esperado;
};

class SomaApa : public ::testing::TestWithParam<CasoSoma> {};

TEST_P(SomaApa, GuardaASomaDasOutrasPalavras) {
    ApaHeader h{};
    h.checksum = 0xDEADBEEF;  // the old value takes no part
    for (auto [deslocamento, valor] : GetParam().palavras)
        std::memcpy(reinterpret_cast<char*>(&h) + deslocamento, &valor, 4);
    ApaChecksum(h);
    EXPECT_EQ(static_cast<uint32_t>(h.checksum), GetParam().esperado);
    EXPECT_TRUE(ApaChecksumCorreto(h));
    // One changed word without a new sum must make the check fail.
    h.length = h.length + 1;
    EXPECT_FALSE(ApaChecksumCorreto(h));
}

// The sum wraps at 32 bits: in "volta", 0xFFFFFFFF twice plus 2 is 0x200000000, whose low 32 bits
// are 0. "ultima_palavra" puts 7 in the last word of the 1024-byte header, so a loop that stopped
// early would give 1 instead of 8.
INSTANTIATE_TEST_SUITE_P(Casos, SomaApa,
                         ::testing::Values(CasoSoma{"zeros", {}, 0},
                                           CasoSoma{"so_magic", {{4, kApaMagic}}, 0x00415041},
                                           CasoSoma{"volta", {{8, 0xFFFFFFFF}, {12, 0xFFFFFFFF}, {16, 2}}, 0},
                                           CasoSoma{"ultima_palavra", {{1020, 7}, {512, 1}}, 8}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(SomaPfs, InodeZeradoDaZero) {
    PfsInode i{};
    // A leftover value that would show in the result if the sum included its own field.
    i.checksum = 12345;
    PfsChecksum(i);
    EXPECT_EQ(static_cast<uint32_t>(i.checksum), 0u);
}

TEST(SomaPfs, InodeDaRaizDoFormatoReproduzASomaFixa) {
    // With the time stamp of the fixed image of earlier versions, 2004-07-09 08:01:57.
    const PfsInode raiz = InodeRaizFormato(128ull << 20, PfsTime{0, 57, 1, 8, 9, 7, U16{{0xD4, 0x07}}});
    EXPECT_EQ(static_cast<uint32_t>(raiz.checksum), 0x836923ACu);
    PfsInode copia = raiz;
    // Summing again over an inode that already carries its checksum must give the same value.
    PfsChecksum(copia);
    EXPECT_EQ(static_cast<uint32_t>(copia.checksum), 0x836923ACu);
}

TEST(NomeParticao, NomeCurtoGuardaOsBytesAntigosDepoisDoTerminador) {
    ApaHeader h{};
    h.DefinirNome("+ABCDEFGH");
    h.DefinirNome("+XY");
    EXPECT_EQ(h.Nome(), "+XY");
    // "+XY" and its terminator cover bytes 0 to 3, the C included, so D to H remain from byte 4
    // on.
    EXPECT_EQ(std::string(h.name.data() + 4, 5), "DEFGH");
    EXPECT_EQ(h.name[3], '\0');
}

TEST(NomeParticao, TrintaEDoisBytesEnchemOCampoSemTocarOByte48) {
    ApaHeader h{};
    // The byte right after the name field; a terminator written past 32 characters would turn it
    // to 0.
    h.passwords[0] = 0x5A;
    h.DefinirNome(std::string(32, 'N'));
    EXPECT_EQ(h.Nome(), std::string(32, 'N'));
    EXPECT_EQ(h.passwords[0], 0x5A);
}

}  // namespace
