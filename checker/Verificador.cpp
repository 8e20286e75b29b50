// The disk checker: the APA map, then the file system of each partition.
#include "checker/Verificador.h"

#include <cassert>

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
