/*
 * Gives a rule its name from a table expanded from the enum's own list, so value and index agree.
 */
#include "pfs/registros/Regras.h"

#include <array>

namespace tessivar {

namespace {
constexpr std::array<std::string_view, kQuantidadeRegras> kNomes = {{
#define TS_NOME(nome) #nome,
    TS_REGRAS(TS_NOME)
#undef TS_NOME
}};
}  // namespace

std::string_view NomeDaRegra(Regra r) {
    return kNomes[static_cast<size_t>(r)];
}

}  // namespace tessivar
