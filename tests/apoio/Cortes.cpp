/*
 * Repeats an operation on fresh copies of a disk, making it fail or lose power at each write and
 * flush in turn, and hands each resulting disk to a judge. LerEstado and the checking functions
 * give that judge its means: the first reads the trees of all partitions, the others run the disk
 * check and turn its findings into text.
 */
#include "tests/apoio/Cortes.h"

#include "disk/DispositivoFalho.h"
#include "pfs/particao/TParticao.h"
#include "tests/apoio/Apoio.h"
#include "texto/TextosVerificacao.h"

namespace tessivar::teste {

testing::AssertionResult LerEstado(Dispositivo& d, Estado& estado) {
    Montagem m(d);
    if (!m.aberto) return testing::AssertionFailure() << "o disco não abre: " << m.relator->Todas();
    for (int i = 0; i < m.hdd->Quantidade(); ++i) {
        TParticao& p = m.hdd->Particao(i);
        if (!p.Montar())
            return testing::AssertionFailure() << p.Nome() << " não monta: " << m.relator->Todas();
        auto a = LerArvore(p);
        if (!a) return testing::AssertionFailure() << p.Nome() << ": " << TextoDaFalha(a.falha());
        // Trees are stored as they are read, so after a failure `estado` still holds the
        // partitions that came before.
        estado[p.Nome()] = *a;
    }
    return testing::AssertionSuccess();
}

RelatorioVerificacao Verificar(Dispositivo& d) {
    Montagem m(d, Midia::Imagem, Acesso::SomenteLeitura);
    return VerificarDisco(*m.hdd);
}

std::string Linhas(const RelatorioVerificacao& r) {
    std::string t;
    for (const Problema& p : r.problemas)
        if (p.Peso() != Gravidade::Nota) t += LinhaDoProblema(p) + "\n";
    return t;
}

std::string Achados(Dispositivo& d) {
    Montagem m(d, Midia::Imagem, Acesso::SomenteLeitura);
    if (!m.aberto) return "o disco não abre: " + m.relator->Todas();
    std::string t;
    for (const Problema& p : VerificarDisco(*m.hdd).problemas) t += LinhaDoProblema(p) + "\n";
    return t;
}

const char* Nome(Modo m) {
    switch (m) {
        case Modo::FalharGravacao:
            return "falha na gravação";
        case Modo::CortarAposGravacao:
            return "corte após a gravação";
        case Modo::CortarAposDescarga:
            return "corte após a descarga";
    }
    return "";
}

std::unique_ptr<DispositivoMemoria> Aplicado(const DispositivoMemoria& base, const Operacao& op) {
    // The operation runs on a copy, so `base` can serve again for other runs.
    auto copia = base.Copia();
    Montagem m(*copia);
    if (!op(*m.hdd)) {
        ADD_FAILURE() << "a operação falhou: " << m.relator->Todas();
        return nullptr;
    }
    return copia;
}

void ParaCadaCorte(const DispositivoMemoria& base, const Operacao& op,
                   const std::function<void(Modo, uint64_t, bool, DispositivoMemoria&)>& julgar) {
    const auto limpa = base.Copia();
    DispositivoFalho contador(*limpa);
    {
        // The inner scope closes the disk before the counters are read, so anything written on
        // closing is counted too.
        Montagem m(contador);
        ASSERT_TRUE(op(*m.hdd)) << m.relator->Todas();
    }
    // With no writes, the write loops below would run zero times and the test would pass without
    // trying a cut.
    ASSERT_GT(contador.Gravacoes(), 0u);
    for (const Modo modo : {Modo::FalharGravacao, Modo::CortarAposGravacao, Modo::CortarAposDescarga}) {
        // Flush cuts are numbered by flushes, the other two modes by writes. An operation with 5
        // writes and 2 flushes gives 5 + 5 + 2 = 12 runs.
        const uint64_t n = modo == Modo::CortarAposDescarga ? contador.Descargas() : contador.Gravacoes();
        for (uint64_t k = 1; k <= n; ++k) {
            const auto copia = base.Copia();
            DispositivoFalho f(*copia);
            if (modo == Modo::FalharGravacao) f.FalharGravacao(k);
            if (modo == Modo::CortarAposGravacao) f.CortarAposGravacao(k);
            if (modo == Modo::CortarAposDescarga) f.CortarAposDescarga(k);
            bool ok = false;
            {
                Montagem m(f);
                ok = op(*m.hdd);
            }
            // The judge gets the underlying copy, not the failing wrapper, so it can read and
            // mount the disk as if power had returned. `ok` tells whether the operation claimed
            // success despite the fault.
            julgar(modo, k, ok, *copia);
        }
    }
}

}  // namespace tessivar::teste
