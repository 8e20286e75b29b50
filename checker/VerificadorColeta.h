#pragma once

// What the parts of the disk checker share: the collector of problems.

#include <string>

#include "checker/Verificador.h"
#include "pfs/registros/ValidacaoInode.h"

namespace tessivar {

// Gathers the problems of one check, keeping at most kMaxProblemas and counting the rest.
class Coleta {
  public:
    explicit Coleta(RelatorioVerificacao& r) : r_(r) {}
    void Adicionar(Regra regra, Lugar lugar, Falha achado);
    // Each violation of a record, at that place.
    void Adicionar(const Violacoes& v, const Lugar& lugar);

  private:
    RelatorioVerificacao& r_;
};

}  // namespace tessivar
