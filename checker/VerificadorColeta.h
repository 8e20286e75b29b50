#pragma once

// What the parts of the disk checker share: the collector of problems and the texts of places.

#include <cstdint>
#include <string>
#include <string_view>

#include "checker/Verificador.h"

namespace tessivar {

class TParticao;

// Gathers the problems of one check, keeping at most kMaxProblemas lines and counting the rest.
class Coleta {
  public:
    explicit Coleta(RelatorioVerificacao& r) : r_(r) {}
    void Adicionar(Regra regra, std::string onde, std::string texto);

  private:
    RelatorioVerificacao& r_;
};

// Text from the disk made fit for one line: control bytes become \xNN.
std::string Legivel(std::string_view bytes);

// "1 zona", "3 zonas".
std::string Quantos(uint64_t n, std::string_view um, std::string_view varios);

// "+P", "+P, sub-partição 1": where a piece of a partition is.
std::string OndePedaco(const TParticao& p, uint8_t sub);
// "+P, zona 700 da sub-partição 1"; "+P, zonas 700 a 703 da sub-partição 1" for a run.
std::string OndeZonas(const TParticao& p, uint8_t sub, uint64_t zona, uint64_t quantidade = 1);
// "+P:/docs/a.txt".
std::string OndeCaminho(const TParticao& p, std::string_view caminho);

}  // namespace tessivar
