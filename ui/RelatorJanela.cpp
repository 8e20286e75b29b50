#include "ui/RelatorJanela.h"

#include <QMessageBox>

#include "ui/ColetaFalhas.h"
#include "ui/Dialogos.h"
#include "ui/TAplicacao.h"

namespace tessivar::ui {

void RelatorJanela::Mostrar(QMessageBox::Icon icone, const QString& titulo, std::string_view texto) {
    const MensagemJanela m{icone, titulo,
                           QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())), codigo_};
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
    codigo_ = f.codigo;
    Relator::Falhou(f);
    codigo_ = Codigo::Geral;
}

}  // namespace tessivar::ui
