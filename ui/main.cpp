// tessivar: the desktop window.
#include "Versao.h"
#include "ui/Programa.h"
#include "ui/TAplicacao.h"

int main(int argc, char** argv) {
    tessivar::ui::TAplicacao aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessivar"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(tessivar::kVersao));
    return tessivar::ui::Iniciar(aplicacao, QCoreApplication::arguments());
}
