#pragma once

#include <string>

#include "texto/Idioma.h"

namespace tessivar {

// The thousands and decimal separators of the user's locale. The front ends set them from the
// locale at start; tests pin them.
struct Separadores {
    std::string milhar = ",";
    std::string decimal = ".";
};

void DefinirSeparadores(Separadores s);
// The separators of the C library's current LC_NUMERIC locale.
Separadores SeparadoresDoLocale();
// The separators a language writes numbers with when the desktop says nothing better: "." and ","
// in Portuguese (1.019,84), "," and "." in English (1,019.84).
Separadores SeparadoresDoIdioma(Idioma idioma);

// A fixed-point number with thousands separators and the given number of decimals, rounded:
// the "%0n" (2 decimals), "%0.1n" and "%0.0n" texts of sizes.
std::string FormatarN(double valor, int casas);
std::string FormatarN(double valor, int casas, const Separadores& s);

}  // namespace tessivar
