#include "ui/RelatorJanela.h"

#include <QMessageBox>

#include "texto/TextosFalha.h"
#include "ui/Dialogos.h"
#include "ui/TAplicacao.h"

namespace tessivar::ui {

namespace {
void Mostrar(QWidget* dono, QMessageBox::Icon icone, const QString& titulo, std::string_view texto) {
    QMessageBox caixa(icone, titulo, QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())),
                      QMessageBox::Ok, dono);
    caixa.exec();
}
}  // namespace

void RelatorJanela::Erro(std::string_view texto) {
    Mostrar(dono_, QMessageBox::Critical, TituloErro(), texto);
}

void RelatorJanela::Aviso(std::string_view texto) {
    Mostrar(dono_, QMessageBox::Warning, TituloAviso(), texto);
}

void RelatorJanela::Informacao(std::string_view texto) {
    Mostrar(dono_, QMessageBox::Information, TituloAplicacao(), texto);
}

void RelatorJanela::Falhou(const Falha& f) {
    Erro(TextoDaFalha(f));
}

void RelatorJanela::Avisou(const Falha& aviso) {
    Aviso(TextoDaFalha(aviso));
}

void RelatorJanela::Informou(const Falha& nota) {
    Informacao(TextoDaFalha(nota));
}

}  // namespace tessivar::ui
