/*
 * Builds the window fonts from an ordered list of families and a style hint that guides Qt when
 * none of them is installed. Each call returns a separate QFont, which the caller may change.
 */
#include "ui/Estilo.h"

#include <QStringList>

namespace tessivar::ui {

namespace {
QFont Fonte(const QStringList& familias, QFont::StyleHint dica) {
    QFont f;
    f.setFamilies(familias);
    f.setStyleHint(dica);
    return f;
}
}  // namespace

QFont FonteSplash() {
    QFont f =
        Fonte({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")},
              QFont::SansSerif);
    // A pixel size stays 19 at any screen DPI, while the point sizes below follow it.
    f.setPixelSize(19);
    return f;
}

QFont FonteJanela() {
    QFont f = Fonte({QStringLiteral("MS Sans Serif")}, QFont::SansSerif);
    f.setPointSize(8);
    return f;
}

QFont FonteMenu() {
    QFont f = Fonte({QStringLiteral("Tahoma")}, QFont::SansSerif);
    f.setPointSize(8);
    return f;
}

QFont FonteDiscos() {
    QFont f = Fonte(
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS")},
        QFont::TypeWriter);
    f.setPointSize(10);
    return f;
}

}  // namespace tessivar::ui
