#pragma once

#include "disk/Relator.h"

class QWidget;

namespace tessivar::ui {

// The core's reports as modal message boxes over the main window: errors captioned "ERRO" with
// the error icon, warnings captioned "Aviso" with the warning icon, notes under the
// application title with the information icon.
class RelatorJanela : public Relator {
  public:
    explicit RelatorJanela(QWidget* dono = nullptr) : dono_(dono) {}
    void Erro(std::string_view texto) override;
    void Aviso(std::string_view texto) override;
    void Informacao(std::string_view texto) override;
    // The core's failures, warnings and notes, worded in the chosen language.
    void Falhou(const Falha& f) override;
    void Avisou(const Falha& aviso) override;
    void Informou(const Falha& nota) override;

  private:
    QWidget* dono_;
};

}  // namespace tessivar::ui
