/*
 * Writes a double as fixed-point text: the number is rounded first, then its sign, whole part and
 * fraction are taken apart and joined again with the separators. These come from a process-wide
 * setting unless the caller passes its own. The setting is read without a lock, so it has to be
 * made before other threads format numbers.
 */
#include "texto/Numero.h"

#include <clocale>
#include <cmath>
#include <cstdio>

namespace tessivar {

namespace {
Separadores g_separadores;
}

void DefinirSeparadores(Separadores s) {
    g_separadores = std::move(s);
}

Separadores SeparadoresDoLocale() {
    const std::lconv* lc = std::localeconv();
    Separadores s;
    s.decimal = (lc && lc->decimal_point && *lc->decimal_point) ? lc->decimal_point : ".";
    s.milhar = (lc && lc->thousands_sep) ? lc->thousands_sep : "";
    return s;
}

Separadores SeparadoresDoIdioma(Idioma idioma) {
    if (idioma == Idioma::Portugues) return {".", ","};
    return {",", "."};
}

std::string FormatarN(double valor, int casas) {
    return FormatarN(valor, casas, g_separadores);
}

std::string FormatarN(double valor, int casas, const Separadores& s) {
    char bruto[400];
    // Always formatted in the "C" way ('.' and no grouping), then the separators are put in.
    std::snprintf(bruto, sizeof bruto, "%.*f", casas, std::isfinite(valor) ? valor : 0.0);
    std::string texto = bruto;
    std::string sinal;
    if (!texto.empty() && texto[0] == '-') {
        sinal = "-";
        texto.erase(0, 1);
    }
    const size_t ponto = texto.find('.');
    std::string inteira = texto.substr(0, ponto);
    const std::string fracao = ponto == std::string::npos ? "" : texto.substr(ponto + 1);
    std::string agrupada;
    for (size_t i = 0; i < inteira.size(); ++i) {
        // A separator goes in where a multiple of three digits remains: "1234567" gets one at i =
        // 1 and i = 4.
        if (i > 0 && (inteira.size() - i) % 3 == 0) agrupada += s.milhar;
        agrupada += inteira[i];
    }
    // Judged on the rounded digits: with 2 decimals -0.004 loses its sign, while -0.006 keeps it.
    if (sinal == "-" && agrupada.find_first_not_of("0" + s.milhar) == std::string::npos &&
        fracao.find_first_not_of('0') == std::string::npos)
        sinal.clear();  // "-0,00" reads as 0,00
    return sinal + agrupada + (fracao.empty() ? "" : s.decimal + fracao);
}

}  // namespace tessivar
