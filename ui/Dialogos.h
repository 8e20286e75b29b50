#pragma once

// The small dialogs of the window's commands: Yes/No questions, one-line inputs and plain
// messages.

#include <QString>
#include <QStringList>

class QWidget;

namespace tessivar::ui {

// A question with a question icon and the buttons Yes and No, No being the default; true only
// when the answer is Yes.
bool Confirmar(QWidget* dono, const QString& titulo, const QString& pergunta);

// A one-line input with the buttons "OK" and "Cancelar", starting with `inicial` (all of it
// selected, so that typing replaces it). Cancelar gives the empty text.
QString PedirTexto(QWidget* dono, const QString& titulo, const QString& rotulo, const QString& inicial = {});

// The image dialog "Abrir Imagem" (Cx_Abrir): one existing file, disk images (.img, .bin, .raw)
// or every file, starting in `pasta` with nothing chosen; empty when cancelled.
QString EscolherImagem(QWidget* dono, const QString& pasta);

// The dialog of "Adicionar arquivo" (Cx_Adicionar): existing PC files, several at once,
// starting in `pasta` with nothing chosen; empty when cancelled.
QStringList EscolherArquivosPc(QWidget* dono, const QString& pasta);

// The folder dialog of "Copiar para..." (Cx_CopiarPara), starting in `pasta`; empty when
// cancelled.
QString EscolherPastaPc(QWidget* dono, const QString& pasta);
// The folder dialog of "Adicionar pasta..." (Cx_AdicionarPasta), starting in `pasta`; empty when
// cancelled.
QString EscolherPastaParaAdicionar(QWidget* dono, const QString& pasta);

// The text without blanks and control characters at either end.
QString Aparar(const QString& texto);

// A message without icon, under the application title, with one "OK" button.
void MostrarMensagem(QWidget* dono, const QString& texto);

// The captions of error and warning boxes: "ERRO" and "Aviso".
QString TituloErro();
QString TituloAviso();

// A warning: the warning icon, the caption "Aviso" and one "OK" button.
void MostrarAviso(QWidget* dono, const QString& texto);

}  // namespace tessivar::ui
