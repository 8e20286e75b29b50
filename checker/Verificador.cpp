// The disk checker: the APA map, then the file system of each partition.
#include "checker/Verificador.h"

#include <cassert>

#include <fmt/format.h>

#include "checker/VerificadorApa.h"
#include "checker/VerificadorColeta.h"
#include "checker/VerificadorPfs.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

uint64_t RelatorioVerificacao::Contar(Gravidade g) const {
    uint64_t n = 0;
    for (const Problema& p : problemas) n += p.Peso() == g;
    return n;
}

uint64_t RelatorioVerificacao::Total() const {
    return Contar(Gravidade::Problema) + omitidos;
}

namespace {

// " Também: 1 aviso e 2 notas." when there are any.
std::string Observacoes(uint64_t avisos, uint64_t notas, uint64_t omitidas) {
    std::string t;
    if (avisos > 0) t = avisos == 1 ? "1 aviso" : fmt::format("{} avisos", avisos);
    if (notas > 0)
        t += fmt::format("{}{}", t.empty() ? "" : " e ",
                         notas == 1 ? "1 nota" : fmt::format("{} notas", notas));
    if (omitidas > 0) t += fmt::format("{}{} não listados", t.empty() ? "" : ", ", omitidas);
    return t.empty() ? t : " Também: " + t + ".";
}

}  // namespace

std::string RelatorioVerificacao::Resumo() const {
    // Each noun with its own participle: "partição" is feminine, "mapa" masculine.
    const std::string verificadas =
        particoes == 1 ? "mapa APA verificado e 1 partição verificada"
                       : fmt::format("mapa APA verificado e {} partições verificadas", particoes);
    const std::string extra =
        Observacoes(Contar(Gravidade::Aviso), Contar(Gravidade::Nota), observacoesOmitidas);
    if (Limpo()) return fmt::format("Nenhum problema encontrado ({}).{}", verificadas, extra);
    const std::string omitido = omitidos > 0 ? fmt::format(", {} deles não listados", omitidos) : "";
    if (Total() == 1) return fmt::format("1 problema encontrado ({}).{}", verificadas, extra);
    return fmt::format("{} problemas encontrados{} ({}).{}", Total(), omitido, verificadas, extra);
}

RelatorioVerificacao VerificarDisco(THDD& hdd, const OpcoesVerificacao& opcoes) {
    const ExclusaoDisco exclusao(hdd);
    RelatorioVerificacao r;
    assert(hdd.Aberto());
    Coleta c(r);
    VerificarMapaApa(hdd, c);
    for (int i = 0; i < hdd.Quantidade(); ++i) {
        const TParticao& p = hdd.Particao(i);
        if (opcoes.somente && opcoes.somente != &p) continue;
        // Partitions of other types (games…) hold no file system to check.
        if (!p.EhPfs()) continue;
        if (VerificarParticao(p, c)) ++r.particoes;
    }
    return r;
}

}  // namespace tessivar
