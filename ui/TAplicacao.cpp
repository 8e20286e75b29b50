#include "ui/TAplicacao.h"

#include <clocale>
#include <exception>

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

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
    // The program speaks Portuguese whatever the desktop's language: Qt's own dialogs and buttons too.
    auto* traducao = new QTranslator(this);
    if (traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(traducao);
}

bool TAplicacao::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (const ErroProcesso& e) {
        MostrarErroGeral(TextoNucleo(e.falha));
    } catch (const std::exception& e) {
        MostrarErroGeral(QString::fromStdString(e.what()));
    } catch (...) {
        MostrarErroGeral(TextoNucleo(Falha(Codigo::FalhaDoProcesso)));
    }
    return false;
}

}  // namespace tessivar::ui
