#pragma once

#include <QIcon>
#include <QString>

namespace tessivar::ui {

// An icon drawn from an SVG file at exactly the size asked for, so that it is sharp at every
// size and on every screen scale. `selecionado` is drawn in the selected mode (the normal file
// when empty); the disabled mode is the style's greyed form of the normal picture. A file that
// is missing or not SVG gives a null icon.
QIcon IconeSvg(const QString& arquivo, const QString& selecionado = {});

}  // namespace tessivar::ui
