/*
 * Resolves what the user typed to a disk path and asks before handing out the PC's system disk for
 * a change. Each way of giving nothing has reported its reason first, so a caller only has to
 * stop.
 */
#include "cli/DiscoDoComando.h"

#include <fmt/format.h>

#include "cli/Confirmacao.h"
#include "cli/TextosCli.h"
#include "disk/DiscosPc.h"
#include "drives/Unidades.h"
#include "texto/Legivel.h"

namespace tessivar::cli {

std::optional<std::string> DiscoDoComando(const std::string& texto, Acesso acesso, RelatorCli& relator) {
    auto caminho = ResolverDisco(texto);
    if (!caminho) {
        relator.Falhou(caminho.falha());
        return std::nullopt;
    }
    // Read-only access returns before the system-disk test, so listing or copying from that disk
    // asks nothing.
    if (acesso == Acesso::SomenteLeitura || !EhDiscoDoSistema(*caminho)) return *caminho;
    const std::string pergunta = Frase(TextoCli::PerguntaDiscoDoSistema, Legivel(*caminho));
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
