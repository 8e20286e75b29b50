// Number texts with the separators of a Brazilian and of an English locale.
#include <gtest/gtest.h>

#include <cctype>

#include "texto/Numero.h"

using namespace tessivar;

namespace {

// The thousands separator comes first, then the decimal one; swapping them would turn one locale
// into the other.
const Separadores kBr{".", ","};
const Separadores kEn{",", "."};

struct CasoNumero {
    double valor;
    int casas;
    const char* br;
    const char* en;
};

class TextoNumero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(TextoNumero, NosDoisLocales) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatarN(c.valor, c.casas, kBr), c.br);
    EXPECT_EQ(FormatarN(c.valor, c.casas, kEn), c.en);
}

// Rounding comes before grouping: 1023.999 with two places becomes 1024.00 and only then gets its
// thousands separator. A negative value that rounds to zero, such as -0.001, loses its sign.
INSTANTIATE_TEST_SUITE_P(Casos, TextoNumero,
                         ::testing::Values(CasoNumero{74.53, 0, "75", "75"}, CasoNumero{0, 2, "0,00", "0.00"},
                                           CasoNumero{1023.999, 2, "1.024,00", "1,024.00"},
                                           CasoNumero{1536.0 / 1024, 2, "1,50", "1.50"},
                                           CasoNumero{122.99, 2, "122,99", "122.99"},
                                           CasoNumero{1234567.891, 1, "1.234.567,9", "1,234,567.9"},
                                           CasoNumero{0.125, 3, "0,125", "0.125"},
                                           CasoNumero{-0.001, 2, "0,00", "0.00"},
                                           CasoNumero{-1500, 0, "-1.500", "-1,500"}),
                         [](const auto& i) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores. The index separates rows with equal text: "0.00"
                             // occurs twice and gives "1_0_00" and "7_0_00".
                             std::string n = std::to_string(i.index) + "_" + i.param.en;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(TextoNumero, SeparadoresDeCadaIdioma) {
    EXPECT_EQ(FormatarN(1019.84, 2, SeparadoresDoIdioma(Idioma::Portugues)), "1.019,84");
    EXPECT_EQ(FormatarN(1019.84, 2, SeparadoresDoIdioma(Idioma::Ingles)), "1,019.84");
}

TEST(TextoNumero, UsaOsSeparadoresDefinidos) {
    // FormatarN without separators uses the ones set last. The setting outlasts the call, so the
    // test sets them again before the second check.
    DefinirSeparadores(kBr);
    EXPECT_EQ(FormatarN(10, 3), "10,000");
    DefinirSeparadores(kEn);
    EXPECT_EQ(FormatarN(10, 3), "10.000");
}

}  // namespace
