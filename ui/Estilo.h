#pragma once

// Fonts and colours of the windows. Each font names the family the window was designed with
// first and then look-alikes of the same metrics that a Linux desktop may carry; when none is
// there the system's own font matching picks one.

#include <QColor>
#include <QFont>

namespace tessivar::ui {

inline const QColor kMarrom{0x80, 0x00, 0x00};
inline const QColor kVerde{0x00, 0x80, 0x00};
inline const QColor kVermelho{0xFF, 0x00, 0x00};
inline const QColor kCinzaClaro{0xE4, 0xE4, 0xE4};

// Arial, 19 pixels high: the start window, its texts and its radio buttons.
QFont FonteSplash();
// MS Sans Serif 8 pt: the main window.
QFont FonteJanela();
// Tahoma 8 pt: the menu bar.
QFont FonteMenu();
// Courier New: the drive list.
QFont FonteDiscos();

}  // namespace tessivar::ui
