#pragma once

#include <QApplication>
#include <QCoreApplication>

namespace tessivar::ui {

// The application object: the application title and the general error handler. An exception
// that a command does not handle (ErroProcesso among them) reaches notify, is shown in a box
// titled with the application title and a stop icon, and the program keeps running.
class TAplicacao : public QApplication {
    Q_DECLARE_TR_FUNCTIONS(TAplicacao)

  public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* destino, QEvent* evento) override;
};

// The application title: the name of the program's task and the caption of the general error
// boxes and of plain information messages.
void DefinirTituloAplicacao(const QString& titulo);
QString TituloAplicacao();

// The general error handler's box.
void MostrarErroGeral(const QString& texto);

}  // namespace tessivar::ui
