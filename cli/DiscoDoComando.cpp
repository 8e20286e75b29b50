#include "cli/DiscoDoComando.h"

#include <fmt/format.h>

#include "cli/Confirmacao.h"
#include "disk/DiscosPc.h"
#include "drives/Unidades.h"

namespace tessivar::cli {

std::optional<std::string> DiscoDoComando(const std::string& texto, Acesso acesso, RelatorCli& relator) {
    auto caminho = ResolverDisco(texto);
    if (!caminho) {
        relator.Falhou(caminho.falha());
        return std::nullopt;
    }
    if (acesso == Acesso::SomenteLeitura || !EhDiscoDoSistema(*caminho)) return *caminho;
    const std::string pergunta = fmt::format(
        "{} é o disco do sistema do PC: o sistema que está rodando fica nele, e mudá-lo pode destruí-lo. "
        "Continuar mesmo assim?",
        *caminho);
    switch (Perguntar(pergunta)) {
        case Resposta::Sim:
            return *caminho;
        case Resposta::Nao:
            relator.Falhou(Falha(Codigo::NadaFeito));
            break;
        case Resposta::SemTerminal:
            relator.Falhou(Falha(Codigo::DiscoDoSistemaSemTerminal).Arquivo(*caminho));
            break;
    }
    return std::nullopt;
}

}  // namespace tessivar::cli
