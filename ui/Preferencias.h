#pragma once

// The few choices the window remembers from one run to the next (QSettings of the user).

#include <QString>

namespace tessivar::ui {

// The folder of the last disk image opened; the user's home folder before the first.
QString PastaUltimaImagem();
void GuardarPastaUltimaImagem(const QString& pasta);

// Whether the partition tree lists the console's own partitions too.
bool MostrarParticoesSistema();
void GuardarMostrarParticoesSistema(bool mostrar);

}  // namespace tessivar::ui
