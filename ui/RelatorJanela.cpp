/*
 * Turns the core's reports and the window's own texts into modal boxes. The public methods pick an
 * icon and a caption and end in the second Mostrar, which offers the message to the collection, if
 * one is set, and opens a box when the collection does not take it. A failure's class travels
 * there in classe_, not as an argument.
 */
#include "ui/RelatorJanela.h"

#include <QMessageBox>

#include "texto/TextosFalha.h"
#include "ui/ColetaFalhas.h"
#include "ui/Dialogos.h"
#include "ui/ExplicacaoFalha.h"
#include "ui/TAplicacao.h"

namespace tessivar::ui {

void RelatorJanela::Mostrar(QMessageBox::Icon icone, const QString& titulo, std::string_view texto) {
    Mostrar(icone, titulo, {QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())), {}, {}});
}

// The box says what failed; what to do below it; the technical cause under "Detalhes".
void RelatorJanela::Mostrar(QMessageBox::Icon icone, const QString& titulo, const ExplicacaoFalha& e) {
    // The collection gets one line, "texto: detalhes", while the box shows the two apart; e.fazer
    // goes to the box alone.
    const QString completo = e.detalhes.isEmpty() ? e.texto : e.texto + QStringLiteral(": ") + e.detalhes;
    const MensagemJanela m{icone, titulo, completo, classe_};
    if (coleta_ && coleta_->Receber(m)) return;
    QMessageBox caixa(m.icone, m.titulo, e.texto, QMessageBox::Ok, dono_);
    caixa.setObjectName(QStringLiteral("CaixaFalha"));
    if (!e.fazer.isEmpty()) caixa.setInformativeText(e.fazer);
    if (!e.detalhes.isEmpty()) caixa.setDetailedText(e.detalhes);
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
    // Set for this one message and put back to Geral after it, so that later warnings and notes do
    // not carry this failure's class.
    classe_ = f.ClasseDaFalha();
    Mostrar(QMessageBox::Critical, TituloErro(), Explicar(f));
    classe_ = Classe::Geral;
}

void RelatorJanela::Avisou(const Falha& aviso) {
    Mostrar(QMessageBox::Warning, TituloAviso(), Explicar(aviso));
}

void RelatorJanela::Informou(const Falha& nota) {
    Informacao(TextoDaFalha(nota));
}

}  // namespace tessivar::ui
