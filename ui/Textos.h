#pragma once

// The ways a text of the core becomes a text of the window.

#include <optional>
#include <string>

#include <QString>

#include "disk/Falha.h"
#include "texto/TextosFalha.h"

namespace tessivar::ui {

// Messages and size texts of the core: UTF-8, as this system writes them.
inline QString TextoNucleo(const std::string& texto) {
    return QString::fromStdString(texto);
}
// A failure, a warning or a reason of the core, worded in the chosen language; empty for none.
inline QString TextoNucleo(const Falha& f) {
    return TextoNucleo(TextoDaFalha(f));
}
inline QString TextoNucleo(const std::optional<Falha>& f) {
    return f ? TextoNucleo(*f) : QString();
}

// Names on the PS2 disk are bytes in the PC's 8-bit encoding, shown through it and written back
// through it (UTF-8 on a usual Linux system).
inline QString NomeDoDisco(const std::string& nome) {
    return QString::fromLocal8Bit(nome.data(), static_cast<qsizetype>(nome.size()));
}
inline std::string NomeParaDisco(const QString& nome) {
    return nome.toLocal8Bit().toStdString();
}

}  // namespace tessivar::ui
