#include "ui/TAplicacao.h"

#include <clocale>
#include <exception>

#include <QMessageBox>

#include "ui/Figuras.h"

#include "disk/DiscoApa.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {
QString& Titulo() {
    static QString titulo;
    return titulo;
}
}  // namespace

void DefinirTituloAplicacao(const QString& titulo) {
    Titulo() = titulo;
}

QString TituloAplicacao() {
    return Titulo();
}

void MostrarErroGeral(const QString& texto) {
    QMessageBox caixa(QMessageBox::Critical, TituloAplicacao(), texto, QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.setObjectName(QStringLiteral("ErroGeral"));
    caixa.exec();
}

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt takes the user's locale for the C library too; the core formats its numbers the "C" way
    // and puts the user's separators in itself (DefinirSeparadores).
    std::setlocale(LC_NUMERIC, "C");
    // The program's icon on every window, and the menu entry the windows belong to.
    setWindowIcon(IconePrograma());
    setDesktopFileName(QStringLiteral(TESSIVAR_ID));
}

bool TAplicacao::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (const ErroProcesso& e) {
        MostrarErroGeral(TextoNucleo(e.falha));
    } catch (const std::exception& e) {
        MostrarErroGeral(QString::fromStdString(e.what()));
    } catch (...) {
        MostrarErroGeral(tr("Falha do processo !"));
    }
    return false;
}

}  // namespace tessivar::ui
