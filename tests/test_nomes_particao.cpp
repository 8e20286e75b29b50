// Partition names: the prefix of each kind, the 31 bytes a header holds (cut at a character
// boundary), and the bytes no name may carry; creation and renaming by those rules on a disk.
#include <gtest/gtest.h>

#include "disk/NomesParticao.h"
#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"

using namespace tessivar;
using namespace tessivar::teste;

namespace {

// Being int64_t, it makes products such as 128 * MiB 64-bit, so sizes of 2 GiB and more do not
// overflow an int.
constexpr int64_t MiB = 1 << 20;
const std::string e = "\xC3\xA9";  // "é", two bytes in UTF-8

// One row: what the user typed, the kind asked for, and the name that must come out of it.
struct CasoNome {
    const char* caso;
    std::string digitado;
    TipoParticao tipo;
    std::string gravado;  // empty: refused
    // True only when typed bytes were dropped to fit; gaining the "+" does not count as
    // shortening.
    bool encurtado;
};

TEST(NomesParticao, TabelaDeNomes) {
    using enum TipoParticao;
    // The limit counts the prefix too: 31 letters and "+" make 32 bytes, so 30 letters stay. At a
    // boundary the whole character goes: "+" and 29 letters fill 30 bytes, a two-byte accent would
    // end at 32, and the name is stored with 30 bytes, one short of the limit.
    const CasoNome casos[] = {
        {"prefixo posto", "DADOS", Usuario, "+DADOS", false},
        {"prefixo já dado", "+DADOS", Usuario, "+DADOS", false},
        {"31 bytes", std::string(30, 'm'), Usuario, "+" + std::string(30, 'm'), false},
        {"32 bytes", std::string(31, 'm'), Usuario, "+" + std::string(30, 'm'), true},
        {"33 bytes", "+" + std::string(32, 'm'), Usuario, "+" + std::string(30, 'm'), true},
        {"acento que cabe", std::string(28, 'a') + e, Usuario, "+" + std::string(28, 'a') + e, false},
        {"acento na fronteira", std::string(29, 'a') + e, Usuario, "+" + std::string(29, 'a'), true},
        {"três bytes na fronteira", std::string(28, 'a') + "\xE2\x82\xAC", Usuario,
         "+" + std::string(28, 'a'), true},
        {"vazio", "", Usuario, "", false},
        {"só o prefixo", "+", Usuario, "", false},
        {"sequência ESC", "A\x1B[31mB", Usuario, "", false},
        {"tabulação", "A\tB", Usuario, "", false},
        {"DEL", "A\x7F", Usuario, "", false},
        {"barra", "A/B", Usuario, "", false},
        {"PP. de usuário", "PP.TEST", Usuario, "+PP.TEST", false},
        {"nome do console", "__net", Usuario, "+__net", false},
        {"aplicativo", "PP.TEST", Aplicativo, "PP.TEST", false},
        {"aplicativo sem PP.", "TEST", Aplicativo, "", false},
        {"aplicativo vazio", "PP.", Aplicativo, "", false},
        {"aplicativo longo", "PP." + std::string(40, 'x'), Aplicativo, "PP." + std::string(28, 'x'), true},
        {"aplicativo com barra", "PP.A/B", Aplicativo, "", false},
        {"pops", "__.POPS", Pops, "__.POPS", false},
        {"pops com dígito", "__.POPS7", Pops, "__.POPS7", false},
        {"pops com dois dígitos", "__.POPS10", Pops, "", false},
        {"pops com letra", "__.POPSX", Pops, "", false},
        {"pops sem o __.", "POPS", Pops, "", false},
        {"pops com +", "+__.POPS", Pops, "", false},
    };
    for (const CasoNome& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto r = PrepararNomeParticao(c.digitado, c.tipo);
        if (c.gravado.empty()) {
            // The assertion comes first because the failure is read on the next line, and the
            // result holds one only when the name was refused.
            ASSERT_FALSE(r);
            EXPECT_EQ(r.falha().ClasseDaFalha(), Classe::NomeInvalido);
            continue;
        }
        ASSERT_TRUE(r) << r.falha();
        EXPECT_EQ(r->nome, c.gravado);
        EXPECT_EQ(r->encurtado, c.encurtado);
        EXPECT_LE(r->nome.size(), kApaMaxNome);
        // The kind is read back from the stored name alone, so each accepted name must lead back
        // to the kind it was prepared for.
        EXPECT_EQ(TipoDoNome(r->nome), c.tipo == Usuario ? Usuario : c.tipo);
    }
}

TEST(NomesParticao, TipoPeloNomeGravado) {
    using enum TipoParticao;
    // Only "__.POPS" with nothing or one digit after it counts as Pops; "__.POPSA" and a bare
    // "OPL" fall back to Usuario.
    for (const auto& [nome, tipo] : {std::pair{"+OPL", Usuario},
                                     {"PP.OSD", Aplicativo},
                                     {"__.POPS", Pops},
                                     {"__.POPS9", Pops},
                                     {"__.POPSA", Usuario},
                                     {"OPL", Usuario}})
        EXPECT_EQ(TipoDoNome(nome), tipo) << nome;
}

// On a disk: each kind stored as the console's programs look for it, a cut name found by what was
// typed, a renamed partition keeping its kind, and two long names that shorten alike colliding.
TEST(NomesParticao, CriarERenomearNoDisco) {
    auto d = DiscoInicializado(8ull << 30);
    Montagem m(*d);
    ASSERT_TRUE(m.hdd->CriarParticao("PP.TEST", 128 * MiB, TipoParticao::Aplicativo)) << m.relator->Todas();
    ASSERT_TRUE(m.hdd->CriarParticao("__.POPS", 128 * MiB, TipoParticao::Pops)) << m.relator->Todas();
    // The same typed name as the application above, but without a kind it is a user partition and
    // gets its "+", so the two names do not collide.
    ASSERT_TRUE(m.hdd->CriarParticao("PP.TEST", 128 * MiB)) << m.relator->Todas();
    // 29 letters and a two-byte accent are 31 bytes, 32 with the "+": the accent is dropped and
    // "+" with 29 letters is stored.
    const std::string longo = std::string(29, 'a') + e;
    ASSERT_TRUE(m.hdd->CriarParticao(longo, 128 * MiB)) << m.relator->Todas();
    // Shortened to the same stored name: taken.
    EXPECT_FALSE(m.hdd->CriarParticao(longo + "b", 128 * MiB));
    // The added "b" changes nothing: the cut already falls before the accent, so both typed names
    // end as the same 30 bytes.
    EXPECT_EQ(m.relator->falhas.back().ClasseDaFalha(), Classe::NomeExistente);
    // Refused names are reported with their code and write nothing.
    const auto antes = d->Copia();
    for (const auto& [nome, tipo] : {std::pair{std::string("A/B"), TipoParticao::Usuario},
                                     {std::string("X\x1B"), TipoParticao::Usuario},
                                     {std::string("JOGO"), TipoParticao::Aplicativo}}) {
        // Emptied on each turn so that the count below proves exactly one failure was reported for
        // this name.
        m.relator->Limpar();
        EXPECT_FALSE(m.hdd->CriarParticao(nome, 128 * MiB, tipo)) << nome;
        ASSERT_EQ(m.relator->falhas.size(), 1u) << nome;
        EXPECT_EQ(m.relator->falhas[0].ClasseDaFalha(), Classe::NomeInvalido) << nome;
    }
    EXPECT_TRUE(d->IgualA(*antes));

    // A second mount reads the headers from the disk again, so the list below shows what was
    // written and not what the first mount kept in memory.
    Montagem n(*d);
    std::vector<std::string> nomes;
    // Starts at 4 to skip the four system partitions that initialising creates.
    for (int i = 4; i < n.hdd->Quantidade(); ++i) nomes.push_back(n.hdd->Particao(i).Nome());
    EXPECT_EQ(nomes,
              (std::vector<std::string>{"PP.TEST", "__.POPS", "+PP.TEST", "+" + std::string(29, 'a')}));
    // An application's partition stays one; a user partition keeps its "+".
    TParticao* app = n.hdd->ProcurarParticao("PP.TEST");
    // Renaming keeps to the rules of the partition's present kind: an application's new name must
    // bring "PP." itself, while the user partition below turns "PP.B" into "+PP.B".
    EXPECT_FALSE(app->Renomear("OUTRO"));
    EXPECT_EQ(n.relator->falhas.back().ClasseDaFalha(), Classe::NomeInvalido);
    EXPECT_TRUE(app->Renomear("PP.OUTRO")) << n.relator->Todas();
    EXPECT_TRUE(n.hdd->ProcurarParticao("+PP.TEST")->Renomear("PP.B")) << n.relator->Todas();
    Montagem o(*d);
    EXPECT_NE(o.hdd->ProcurarParticao("PP.OUTRO"), nullptr);
    EXPECT_NE(o.hdd->ProcurarParticao("+PP.B"), nullptr);
}

}  // namespace
