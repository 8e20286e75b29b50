/*
 * Wraps Qt's message, input and file boxes in functions that block until the user answers and
 * return a plain value. The file and folder choosers go through Escolher, which sets up the dialog
 * and gives an empty list on cancel; those that want one path take the first of it or an empty
 * text. The remaining functions trim text and supply captions.
 */
#include "ui/Dialogos.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/ModeloPc.h"
#include "ui/TAplicacao.h"

namespace tessivar::ui {

namespace {
// Gives the free functions here a tr() with a translation context of their own.
struct Dialogos {
    Q_DECLARE_TR_FUNCTIONS(Dialogos)
};
}  // namespace

bool Confirmar(QWidget* dono, const QString& titulo, const QString& pergunta) {
    QMessageBox caixa(QMessageBox::Question, titulo, pergunta, QMessageBox::Yes | QMessageBox::No, dono);
    // Enter answers No, and so does closing the box with Escape, so a Yes has to be chosen on
    // purpose.
    caixa.setDefaultButton(QMessageBox::No);
    return caixa.exec() == QMessageBox::Yes;
}

// An empty text accepted with OK looks the same to the caller as Cancelar.
QString PedirTexto(QWidget* dono, const QString& titulo, const QString& rotulo, const QString& inicial) {
    QInputDialog entrada(dono);
    entrada.setObjectName(QStringLiteral("InputBox"));
    entrada.setWindowTitle(titulo);
    entrada.setLabelText(rotulo);
    entrada.setInputMode(QInputDialog::TextInput);
    entrada.setTextValue(inicial);
    entrada.setOkButtonText(Dialogos::tr("OK"));
    entrada.setCancelButtonText(Dialogos::tr("Cancelar"));
    return entrada.exec() == QDialog::Accepted ? entrada.textValue() : QString();
}

namespace {

// A new dialog each time: nothing of an earlier choice is left in its name field, so Enter never
// takes a file chosen for something else.
QStringList Escolher(QWidget* dono, const char* nome, const QString& titulo, QFileDialog::FileMode modo,
                     const QString& pasta, const QStringList& filtros) {
    // Declared before the dialog, so it is destroyed after it and stays valid for as long as the
    // dialog exists.
    TIconesPc icones;
    QFileDialog dialogo(dono, titulo);
    dialogo.setObjectName(QString::fromLatin1(nome));
    // A folder to copy into may be made in the dialog; files to open are only chosen.
    dialogo.setOptions(QFileDialog::DontUseNativeDialog |
                       (modo == QFileDialog::Directory ? QFileDialog::ShowDirsOnly : QFileDialog::ReadOnly));
    TraduzirDialogo(dialogo, icones);
    dialogo.setFileMode(modo);
    // The folder choosers pass no filters and keep the dialog's own.
    if (!filtros.isEmpty()) dialogo.setNameFilters(filtros);
    dialogo.setDirectory(pasta);
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.selectedFiles();
}

}  // namespace

QString EscolherImagem(QWidget* dono, const QString& pasta) {
    // The first filter is the one active when the dialog opens, so other files appear only after
    // switching to the second.
    const QStringList escolhidos = Escolher(
        dono, "Cx_Abrir", Dialogos::tr("Abrir Imagem"), QFileDialog::ExistingFile, pasta,
        {Dialogos::tr("Imagens de disco (*.img *.bin *.raw)"), Dialogos::tr("Todos os arquivos (*)")});
    return escolhidos.isEmpty() ? QString() : escolhidos.first();
}

// Several files may come back, so the list is passed on whole; a cancelled dialog already gives an
// empty one.
QStringList EscolherArquivosPc(QWidget* dono, const QString& pasta) {
    return Escolher(dono, "Cx_Adicionar", Dialogos::tr("Adicionar arquivo(s)"), QFileDialog::ExistingFiles,
                    pasta, {Dialogos::tr("Todos os arquivos (*)")});
}

QString EscolherPastaPc(QWidget* dono, const QString& pasta) {
    const QStringList escolhidas = Escolher(dono, "Cx_CopiarPara", Dialogos::tr("Copiar para a pasta..."),
                                            QFileDialog::Directory, pasta, {});
    return escolhidas.isEmpty() ? QString() : escolhidas.first();
}

// Differs from EscolherPastaPc only in its caption and object name, which tell the two dialogs
// apart.
QString EscolherPastaParaAdicionar(QWidget* dono, const QString& pasta) {
    const QStringList escolhidas = Escolher(dono, "Cx_AdicionarPasta", Dialogos::tr("Adicionar pasta"),
                                            QFileDialog::Directory, pasta, {});
    return escolhidas.isEmpty() ? QString() : escolhidas.first();
}

// Moves both ends inward past characters up to the space and past control characters, including
// those from U+007F to U+009F. Blanks inside stay, so "  a b " gives "a b"; a no-break space is
// not removed. In a text of blanks only, `inicio` reaches `fim` and the result is empty.
QString Aparar(const QString& texto) {
    const auto branco = [](QChar c) { return c.unicode() <= u' ' || c.category() == QChar::Other_Control; };
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && branco(texto[inicio])) ++inicio;
    while (fim > inicio && branco(texto[fim - 1])) --fim;
    return texto.mid(inicio, fim - inicio);
}

// Translated at each call, so the caption follows the translator installed at that moment; a
// constant set at program start would miss it.
QString TituloErro() {
    return Dialogos::tr("ERRO");
}

QString TituloAviso() {
    return Dialogos::tr("Aviso");
}

// Returns only after the box is closed, as MostrarAviso does.
void MostrarMensagem(QWidget* dono, const QString& texto) {
    QMessageBox caixa(QMessageBox::NoIcon, TituloAplicacao(), texto, QMessageBox::Ok, dono);
    caixa.exec();
}

void MostrarAviso(QWidget* dono, const QString& texto) {
    QMessageBox caixa(QMessageBox::Warning, TituloAviso(), texto, QMessageBox::Ok, dono);
    caixa.exec();
}

}  // namespace tessivar::ui
