#pragma once

#include <QMessageBox>

#include "disk/Relator.h"

class QWidget;

namespace tessivar::ui {

class ColetaFalhas;
struct ExplicacaoFalha;

// The core's reports as modal message boxes over the main window: errors captioned "ERRO" with
// the error icon, warnings captioned "Aviso" with the warning icon, notes under the
// application title with the information icon.
class RelatorJanela : public Relator {
  public:
    explicit RelatorJanela(QWidget* dono = nullptr) : dono_(dono) {}
    // The window's own texts, already in the chosen language.
    void Erro(std::string_view texto);
    void Aviso(std::string_view texto);
    void Informacao(std::string_view texto);
    // The core's failures, warnings and notes, worded in the chosen language; a failure keeps its
    // code with it for a collection.
    void Falhou(const Falha& f) override;
    void Avisou(const Falha& aviso) override;
    void Informou(const Falha& nota) override;
    // While `coleta` is set it is given each message first (ColetaFalhas sets and clears it).
    void Coletar(ColetaFalhas* coleta) { coleta_ = coleta; }

  private:
    void Mostrar(QMessageBox::Icon icone, const QString& titulo, std::string_view texto);
    void Mostrar(QMessageBox::Icon icone, const QString& titulo, const ExplicacaoFalha& e);

    QWidget* dono_;
    ColetaFalhas* coleta_ = nullptr;
    Classe classe_ = Classe::Geral;  // of the failure being shown
};

}  // namespace tessivar::ui
