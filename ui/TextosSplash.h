#pragma once

#include <QStringList>

namespace tessivar::ui {

// The start window's disclaimer, line by line: the Portuguese one and the English one. The first
// line names the program and its version.
QStringList TextoPortugues();
QStringList TextoIngles();

}  // namespace tessivar::ui
