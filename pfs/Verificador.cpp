// The disk checker: the APA map, then the file system of each partition.
#include "pfs/Verificador.h"

#include <cassert>

#include <fmt/format.h>

#include "disk/THDD.h"
#include "disk/TParticao.h"
#include "pfs/VerificadorApa.h"
#include "pfs/VerificadorColeta.h"
#include "pfs/VerificadorPfs.h"

namespace tessivar {

std::string RelatorioVerificacao::Resumo() const {
    // Each noun with its own participle: "partição" is feminine, "mapa" masculine.
    const std::string verificadas =
        particoes == 1 ? "mapa APA verificado e 1 partição verificada"
                       : fmt::format("mapa APA verificado e {} partições verificadas", particoes);
    if (Limpo()) return fmt::format("Nenhum problema encontrado ({}).", verificadas);
    const std::string omitido = omitidos > 0 ? fmt::format(", {} deles não listados", omitidos) : "";
    if (Total() == 1) return fmt::format("1 problema encontrado ({}).", verificadas);
    return fmt::format("{} problemas encontrados{} ({}).", Total(), omitido, verificadas);
}

RelatorioVerificacao VerificarDisco(THDD& hdd, const OpcoesVerificacao& opcoes) {
    RelatorioVerificacao r;
    assert(hdd.Aberto());
    Coleta c(r);
    VerificarMapaApa(hdd, c);
    for (int i = 0; i < hdd.Quantidade(); ++i) {
        const TParticao& p = hdd.Particao(i);
        if (opcoes.somente && opcoes.somente != &p) continue;
        if (VerificarParticao(p, c)) ++r.particoes;
    }
    return r;
}

}  // namespace tessivar
