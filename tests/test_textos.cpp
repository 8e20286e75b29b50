// Size texts of entries and partitions, in both locales.
#include <gtest/gtest.h>

#include <cctype>

#include "texto/Idioma.h"
#include "texto/Numero.h"
#include "texto/TextosTamanho.h"

using namespace tessivar;

namespace {

// The function is part of the case, so one table covers the three kinds of size text.
struct CasoTexto {
    std::string (*funcao)(int64_t);
    int64_t bytes;
    const char* br;
    const char* en;
};

std::string Entrada(int64_t b) {
    return TextoTamanhoEntrada(b);
}
std::string Livre(int64_t b) {
    return TextoLivre(b);
}
// Converts so that the three functions fit the one pointer type of CasoTexto; the sizes in the
// table are not negative.
std::string Total(int64_t b) {
    return TextoTotal(static_cast<uint64_t>(b));
}

class Texto : public ::testing::TestWithParam<CasoTexto> {};

// The separators, thousands first and decimal second, are state shared by the process, so they are
// set before each check. The English pair stays in force afterwards.
TEST_P(Texto, NosDoisLocales) {
    const auto& c = GetParam();
    DefinirSeparadores({".", ","});
    EXPECT_EQ(c.funcao(c.bytes), c.br);
    DefinirSeparadores({",", "."});
    EXPECT_EQ(c.funcao(c.bytes), c.en);
}

// 64 bits wide, so that 5 * 1024 * MiB, which is 5368709120, doesn't overflow an int.
constexpr int64_t MiB = 1 << 20;

// The unit is chosen from the bytes, before rounding: 1048575 is 1023.999 KB and reads 1,024.00KB,
// while one byte more gives 1.00MB. Totals drop the zeros that entries keep: 128MB, 3.5GB.
INSTANTIATE_TEST_SUITE_P(Casos, Texto,
                         ::testing::Values(CasoTexto{Entrada, 0, "0,00KB", "0.00KB"},
                                           CasoTexto{Entrada, 1023, "1,00KB", "1.00KB"},
                                           CasoTexto{Entrada, 1536, "1,50KB", "1.50KB"},
                                           CasoTexto{Entrada, 1048575, "1.024,00KB", "1,024.00KB"},
                                           CasoTexto{Entrada, 1048576, "1,00MB", "1.00MB"},
                                           CasoTexto{Entrada, 3145728, "3,00MB", "3.00MB"},
                                           CasoTexto{Entrada, 5 * 1024 * MiB, "5,00GB", "5.00GB"},
                                           CasoTexto{Livre, 128966656, "122,99MB", "122.99MB"},
                                           CasoTexto{Livre, 1024 * MiB, "1,00GB", "1.00GB"},
                                           CasoTexto{Livre, 1023 * MiB + MiB / 2, "1.023,50MB", "1,023.50MB"},
                                           CasoTexto{Total, 3584 * MiB, "3,5GB", "3.5GB"},
                                           CasoTexto{Total, 128 * MiB, "128MB", "128MB"}),
                         [](const auto& i) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and each must be unique; the index sees to that. Case 3
                             // becomes "3_1_024_00KB".
                             std::string n = std::to_string(i.index) + "_" + i.param.en;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace

// The desktop's language, read in gettext's order: LANGUAGE's first entry, then LC_ALL,
// LC_MESSAGES and LANG; Portuguese only for "pt…".
struct CasoIdioma {
    // A null pointer means the variable is not set, which is a different case from the empty
    // string.
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Idioma esperado;
};

class IdiomaAmbiente : public ::testing::TestWithParam<CasoIdioma> {};

TEST_P(IdiomaAmbiente, SegueAOrdemDoGettext) {
    const CasoIdioma& c = GetParam();
    const std::pair<const char*, const char*> variaveis[] = {
        {"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
    // Variables without a value are removed, or those of the session running the tests would
    // decide the result.
    for (auto [nome, valor] : variaveis) {
        if (valor)
            setenv(nome, valor, 1);
        else
            unsetenv(nome);
    }
    EXPECT_EQ(IdiomaDoAmbiente(), c.esperado);
    // Leaves the four unset for the next case; the values they had before the test are not put
    // back.
    for (auto [nome, valor] : variaveis) unsetenv(nome);
}

// "en:pt" gives English even with a Portuguese LC_ALL, since only the first entry counts. An empty
// LANGUAGE passes the choice on to LC_ALL, but "C" in LC_ALL is a choice, and the "pt_BR" after it
// is not read.
INSTANTIATE_TEST_SUITE_P(
    Casos, IdiomaAmbiente,
    ::testing::Values(CasoIdioma{nullptr, nullptr, nullptr, "pt_BR.UTF-8", Idioma::Portugues},
                      CasoIdioma{nullptr, nullptr, nullptr, "en_US.UTF-8", Idioma::Ingles},
                      CasoIdioma{nullptr, nullptr, nullptr, nullptr, Idioma::Ingles},
                      CasoIdioma{"pt_PT:en", nullptr, nullptr, "C", Idioma::Portugues},
                      CasoIdioma{"en:pt", "pt_BR.UTF-8", nullptr, nullptr, Idioma::Ingles},
                      CasoIdioma{"", "pt_BR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Idioma::Portugues},
                      CasoIdioma{nullptr, nullptr, "pt_BR", "en_GB.UTF-8", Idioma::Portugues},
                      CasoIdioma{nullptr, "C", "pt_BR", nullptr, Idioma::Ingles}));

// The code must match exactly, in lower case, unlike the environment, where "pt_BR.UTF-8" is
// accepted; anything else gives no language rather than a default.
TEST(IdiomaCodigo, SoPtEEn) {
    EXPECT_EQ(IdiomaDeCodigo("pt"), Idioma::Portugues);
    EXPECT_EQ(IdiomaDeCodigo("en"), Idioma::Ingles);
    EXPECT_FALSE(IdiomaDeCodigo("fr"));
    EXPECT_FALSE(IdiomaDeCodigo("PT"));
    EXPECT_EQ(CodigoDoIdioma(Idioma::Ingles), "en");
}
