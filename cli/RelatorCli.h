#pragma once

#include "disk/Relator.h"

namespace tessivar::cli {

// Reports on stderr, one message a line (continuation lines indented).
class RelatorCli : public Relator {
  public:
    // The command line's own texts, already in the chosen language.
    void Erro(std::string_view texto);
    void Aviso(std::string_view texto);
    void Informacao(std::string_view texto);
    // Shows the failure in the chosen language and keeps its class for the exit status.
    void Falhou(const Falha& f) override;
    void Avisou(const Falha& aviso) override;
    void Informou(const Falha& nota) override;
    int Erros() const { return erros_; }

  private:
    int erros_ = 0;
};

}  // namespace tessivar::cli
