// tessivar: the desktop window.
#include "Versao.h"
#include "drives/AbridorUdisks.h"
#include "ui/Programa.h"
#include "ui/TAplicacao.h"

int main(int argc, char** argv) {
    tessivar::ui::TAplicacao aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessivar"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(tessivar::kVersao));
    // A disk the user may not open is asked of udisks2, whose polkit agent asks for the password.
    tessivar::AbridorUdisks abridor;
    tessivar::InstalarAbridor(&abridor);
    return tessivar::ui::Iniciar(aplicacao, QCoreApplication::arguments());
}
