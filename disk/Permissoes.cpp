/*
 * Decides from a partition's name, its type and the change asked whether to refuse it. Renaming
 * and removing look at the name alone; formatting and resizing check a fixed list of names, then
 * the type.
 */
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

std::optional<Falha> MotivoRecusa(std::string_view nome, uint16_t tipo, Mudanca m) {
    switch (m) {
        case Mudanca::Renomear:
        case Mudanca::Remover:
            // Wider than the list above: "__.POPS" cannot be renamed or removed, yet it can be
            // formatted when its type is PFS.
            if (nome.rfind("__", 0) == 0) return Falha(Codigo::ParticaoDoSistema);
            return std::nullopt;
        case Mudanca::Formatar:
        case Mudanca::Redimensionar:
            if (std::find(kDoConsole.begin(), kDoConsole.end(), nome) != kDoConsole.end())
                return Falha(m == Mudanca::Formatar ? Codigo::ParticaoDoConsole
                                                    : Codigo::ParticaoDoConsoleMuda);
            if (tipo != kApaTipoPfs) return Falha(Codigo::NaoEhParticaoPfs).Valor(tipo);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tessivar
