#include "ui/RelatorJanela.h"

#include <QMessageBox>

#include "texto/TextosFalha.h"
#include "ui/ColetaFalhas.h"
#include "ui/Dialogos.h"
#include "ui/TAplicacao.h"

namespace tessivar::ui {

void RelatorJanela::Mostrar(QMessageBox::Icon icone, const QString& titulo, std::string_view texto) {
    const MensagemJanela m{icone, titulo,
                           QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())), classe_};
    if (coleta_ && coleta_->Receber(m)) return;
    QMessageBox caixa(m.icone, m.titulo, m.texto, QMessageBox::Ok, dono_);
    caixa.exec();
}

void RelatorJanela::Erro(std::string_view texto) {
    Mostrar(QMessageBox::Critical, TituloErro(), texto);
}

void RelatorJanela::Aviso(std::string_view texto) {
    Mostrar(QMessageBox::Warning, TituloAviso(), texto);
}

void RelatorJanela::Informacao(std::string_view texto) {
    Mostrar(QMessageBox::Information, TituloAplicacao(), texto);
}

void RelatorJanela::Falhou(const Falha& f) {
    classe_ = f.ClasseDaFalha();
    Erro(TextoDaFalha(f));
    classe_ = Classe::Geral;
}

void RelatorJanela::Avisou(const Falha& aviso) {
    Aviso(TextoDaFalha(aviso));
}

void RelatorJanela::Informou(const Falha& nota) {
    Informacao(TextoDaFalha(nota));
}

}  // namespace tessivar::ui
