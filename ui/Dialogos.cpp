#include "ui/Dialogos.h"

#include <QInputDialog>
#include <QMessageBox>

#include "ui/TAplicacao.h"

namespace tessivar::ui {

bool Confirmar(QWidget* dono, const QString& titulo, const QString& pergunta) {
    QMessageBox caixa(QMessageBox::Question, titulo, pergunta, QMessageBox::Yes | QMessageBox::No, dono);
    caixa.setDefaultButton(QMessageBox::No);
    return caixa.exec() == QMessageBox::Yes;
}

QString PedirTexto(QWidget* dono, const QString& titulo, const QString& rotulo) {
    QInputDialog entrada(dono);
    entrada.setObjectName(QStringLiteral("InputBox"));
    entrada.setWindowTitle(titulo);
    entrada.setLabelText(rotulo);
    entrada.setInputMode(QInputDialog::TextInput);
    entrada.setTextValue(QString());
    // The buttons keep these captions whatever the translation of Qt's own dialogs says.
    entrada.setOkButtonText(QStringLiteral("OK"));
    entrada.setCancelButtonText(QStringLiteral("Cancel"));
    return entrada.exec() == QDialog::Accepted ? entrada.textValue() : QString();
}

QString Aparar(const QString& texto) {
    const auto branco = [](QChar c) { return c.unicode() <= u' ' || c.category() == QChar::Other_Control; };
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && branco(texto[inicio])) ++inicio;
    while (fim > inicio && branco(texto[fim - 1])) --fim;
    return texto.mid(inicio, fim - inicio);
}

void MostrarMensagem(QWidget* dono, const QString& texto) {
    QMessageBox caixa(QMessageBox::NoIcon, TituloAplicacao(), texto, QMessageBox::Ok, dono);
    caixa.exec();
}

void MostrarAviso(QWidget* dono, const QString& texto) {
    QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Warning"), texto, QMessageBox::Ok, dono);
    caixa.exec();
}

}  // namespace tessivar::ui
