#include "disk/Permissoes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "disk/ApaHeader.h"
#include "disk/DiscoApa.h"

namespace tessivar {

namespace {

constexpr std::array<std::string_view, 5> kDoConsole = {"__mbr", "__net", "__system", "__sysconf",
                                                        "__common"};

}  // namespace

std::string MotivoRecusa(std::string_view nome, uint16_t tipo, Mudanca m) {
    switch (m) {
        case Mudanca::Renomear:
        case Mudanca::Remover:
            if (nome.rfind("__", 0) == 0)
                return "é uma partição do sistema do console (o nome começa com __), e o console "
                       "não deixa renomeá-la nem removê-la";
            return {};
        case Mudanca::Formatar:
        case Mudanca::Redimensionar:
            if (std::find(kDoConsole.begin(), kDoConsole.end(), nome) != kDoConsole.end())
                return m == Mudanca::Formatar ? "é uma das partições do próprio console, que só ele formata"
                                              : "é uma das partições do próprio console, que só ele muda";
            if (tipo != kApaTipoPfs) return TextoTipoApa(tipo) + ": não é uma partição PFS";
            return {};
    }
    return {};
}

}  // namespace tessivar
