// Folder records: reading them sector by sector and packing them into sectors.
#include <gtest/gtest.h>

#include <cstring>

#include "pfs/registros/Registros.h"
#include "pfs/registros/RegistrosPasta.h"

using namespace tessivar;

namespace {

// Folder data written record by record, as a console may have left it.
class Dados {
  public:
    // The buffer starts zeroed, so bytes that no Reg() call writes read as 0.
    explicit Dados(size_t setores) : b(setores * 512) {}
    // Writes the 8 header bytes at pos and the name bytes right behind them; both must fit in the
    // buffer. nameLength is passed apart from bytes so a test can make them disagree.
    // lengthAndKind keeps the kind in its top 4 bits and the length in the low 12: 0x100C is kind
    // 1, 12 bytes.
    Dados& Reg(size_t pos, uint32_t inode, uint8_t nameLength, uint16_t lengthAndKind,
               const std::string& bytes = "") {
        PfsDirEntry e{};
        e.inode = inode;
        e.nameLength = nameLength;
        e.lengthAndKind = lengthAndKind;
        std::memcpy(b.data() + pos, &e, 8);
        std::memcpy(b.data() + pos + 8, bytes.data(), bytes.size());
        return *this;
    }
    std::vector<std::byte> b;
};

std::vector<std::string> Nomes(const LeituraPasta& l) {
    std::vector<std::string> n;
    for (const auto& r : l.registros) n.push_back(r.nome);
    return n;
}

// The lengths chain without a gap: 12 + 12 + 32 + 456 = 512, then 128 + 384 fill the second
// sector. Inode 0 marks the two unused records, and nameLength 3 ends the name at "abc" whatever
// follows within its 32 bytes.
TEST(LerRegistros, PulaNaoUsadosELeONomePeloSeuComprimento) {
    Dados d(2);
    d.Reg(0, 530, 1, 0x100C, ".")
        .Reg(12, 530, 2, 0x100C, "..")
        // a record that absorbed a deleted one: its bytes after the name hold the old header
        .Reg(24, 600, 3, 0x2020, std::string("abc\0", 4) + "\x58\x02\0\0\0\x05\x10\x20" + "velho")
        .Reg(56, 0, 0, 0x2000 | 456)  // unused, to the end of the sector
        .Reg(512, 0, 0, 0x2080)       // unused at a sector's start
        .Reg(640, 700, 4, 0x2000 | 384, "fim!");
    const LeituraPasta l = AnalisarPasta(d.b);
    EXPECT_TRUE(l.problemas.empty());
    EXPECT_EQ(Nomes(l), (std::vector<std::string>{".", "..", "abc", "fim!"}));
    EXPECT_EQ(l.registros[3].inode, 700u);
    EXPECT_EQ(l.registros[3].kind, 2);
}

// The ".." record runs from 12 to 512, the sector's end, yet reading must go on at 512: a record
// that fills up its sector does not end the folder.
TEST(LerRegistros, RegistroLongoNoMeioNaoTerminaAPasta) {
    Dados d(2);
    d.Reg(0, 530, 1, 0x100C, ".")
        .Reg(12, 530, 2, 0x1000 | 500, "..")
        .Reg(512, 5, 1, 0x2000 | 300, "a")
        .Reg(812, 6, 1, 0x2000 | 212, "b");
    EXPECT_EQ(Nomes(AnalisarPasta(d.b)), (std::vector<std::string>{".", "..", "a", "b"}));
}

TEST(LerRegistros, RegistroInvalidoEhRelatadoEOSetorSeguinteAindaEhLido) {
    struct Caso {
        const char* nome;
        uint16_t lengthAndKind;
        uint8_t nameLength;
    };
    // A length of 0 would never move the reader on, 490 is no multiple of 4, 12 bytes leave room
    // for 4 of the 9 name bytes, and 24 + 600 passes 512. Sector 1 starts at a known place, so "z"
    // is still found.
    for (const Caso& c : {Caso{"zero", 0x2000, 1}, Caso{"nao_multiplo_de_4", 0x2000 | 490, 1},
                          Caso{"menor_que_o_nome", 0x2000 | 12, 9}, Caso{"cruza_o_setor", 0x2000 | 600, 1}}) {
        Dados d(2);
        d.Reg(0, 530, 1, 0x100C, ".")
            .Reg(12, 530, 2, 0x100C, "..")
            .Reg(24, 9, c.nameLength, c.lengthAndKind, "x")
            .Reg(512, 7, 1, 0x2000 | 512, "z");
        const LeituraPasta l = AnalisarPasta(d.b);
        ASSERT_EQ(l.problemas.size(), 1u) << c.nome;
        EXPECT_EQ(l.problemas[0].setor, 0u) << c.nome;
        EXPECT_EQ(l.problemas[0].posicao, 24u) << c.nome;
        EXPECT_EQ(Nomes(l), (std::vector<std::string>{".", "..", "z"})) << c.nome;
    }
}

// Only the first character of each base counts, repeated n times: {"a", 255} gives a name of 255
// bytes.
std::vector<RegistroPasta> Registros(std::initializer_list<std::pair<const char*, size_t>> nomes) {
    std::vector<RegistroPasta> r{{530, 0, kKindPasta, "."}, {530, 0, kKindPasta, ".."}};
    uint32_t inode = 1000;
    for (auto [base, n] : nomes) r.push_back({inode++, 1, kKindArquivo, std::string(n, base[0])});
    return r;
}

TEST(GravarRegistros, TresRegistrosNumSetorComOUltimoAteOFim) {
    auto r = Registros({});
    r.push_back({612, 0, kKindArquivo, "a.txt"});
    const auto dados = SerializarPasta(r, 512);
    ASSERT_EQ(dados.size(), 512u);
    auto cab = [&](size_t pos) { return RegistroDe<PfsDirEntry>(std::span(dados).subspan(pos)); };
    EXPECT_EQ(cab(0).lengthAndKind, 0x100C);
    EXPECT_EQ(cab(12).lengthAndKind, 0x100C);
    // The last record takes what is left of the sector: 512 - 24 = 488 = 0x1E8, with kind 2 on
    // top.
    EXPECT_EQ(cab(24).lengthAndKind, 0x21E8);
    EXPECT_EQ(cab(24).inode, 612u);
    EXPECT_EQ(std::memcmp(dados.data() + 32, "a.txt", 5), 0);
    EXPECT_EQ(dados[37], std::byte{0});
}

TEST(GravarRegistros, PastaNovaTemOsDoisRegistrosDoFormato) {
    const auto dados = SerializarPasta(Registros({}), 512);
    // With no files, ".." is the last record and takes 512 - 12 = 500 = 0x1F4 bytes.
    EXPECT_EQ(RegistroDe<PfsDirEntry>(std::span(dados).subspan(12)).lengthAndKind, 0x11F4);
}

TEST(GravarRegistros, NenhumRegistroCruzaUmSetor) {
    // 24 bytes of "." and "..", then records of 264 and 232 bytes: 520 bytes do not fit in 512.
    auto r = Registros({{"a", 255}, {"b", 224}});
    const auto dados = SerializarPasta(r, 512);
    ASSERT_EQ(dados.size(), 1024u);
    const LeituraPasta l = AnalisarPasta(dados);
    EXPECT_TRUE(l.problemas.empty());
    ASSERT_EQ(l.registros.size(), 4u);
    // "b" would end at 288 + 232 = 520, so it opens the second sector, and "a" grows from 264 to
    // 488 to close the first.
    EXPECT_EQ(RegistroDe<PfsDirEntry>(std::span(dados).subspan(24)).lengthAndKind & 0xFFF, 488);
    EXPECT_EQ(RegistroDe<PfsDirEntry>(std::span(dados).subspan(512)).lengthAndKind & 0xFFF, 512);
}

TEST(GravarRegistros, SetoresSemRegistrosGanhamUmRegistroNaoUsado) {
    // The size passed in is a minimum: one sector would hold these records, but 2048 is kept,
    // while the test above sees 512 grow to 1024.
    const auto dados = SerializarPasta(Registros({{"q", 10}}), 2048);
    ASSERT_EQ(dados.size(), 2048u);
    for (size_t s = 512; s < 2048; s += 512) {
        const auto e = RegistroDe<PfsDirEntry>(std::span(dados).subspan(s));
        EXPECT_EQ(e.inode, 0u);
        EXPECT_EQ(e.nameLength, 0);
        EXPECT_EQ(e.lengthAndKind & 0xFFF, 512);
    }
    EXPECT_EQ(AnalisarPasta(dados).registros.size(), 3u);
}

TEST(GravarRegistros, RegravarOQueFoiGravadoReproduzOsBytes) {
    std::vector<RegistroPasta> r = Registros({});
    for (int i = 0; i < 150; ++i)
        r.push_back({static_cast<uint32_t>(2000 + i), 1, kKindArquivo, std::string(1 + i % 200, 'n')});
    const auto dados = SerializarPasta(r, 512);
    const LeituraPasta l = AnalisarPasta(dados);
    EXPECT_TRUE(l.problemas.empty());
    ASSERT_EQ(l.registros.size(), r.size());
    // The old size goes in as the minimum, and the record lengths are worked out afresh from the
    // names.
    EXPECT_EQ(SerializarPasta(l.registros, dados.size()), dados);
}

}  // namespace
