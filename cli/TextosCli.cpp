/*
 * Expands the text list into a table indexed by TextoCli, from which a text's name and its pattern
 * in either language are read.
 */
#include "cli/TextosCli.h"

namespace tessivar::cli {

namespace {

struct Linha {
    std::string_view nome, pt, en;
};

constexpr Linha kTextos[] = {
#define TS_LINHA(nome, pt, en) {#nome, pt, en},
    TS_TEXTOS_CLI(TS_LINHA)
#undef TS_LINHA
};

static_assert(std::size(kTextos) == kQuantidadeTextosCli);

}  // namespace

std::string_view NomeDoTextoCli(TextoCli t) {
    return kTextos[static_cast<size_t>(t)].nome;
}

std::string_view ModeloCli(TextoCli t, Idioma idioma) {
    const Linha& l = kTextos[static_cast<size_t>(t)];
    // Any language other than Portuguese gets the English pattern.
    return idioma == Idioma::Portugues ? l.pt : l.en;
}

}  // namespace tessivar::cli
