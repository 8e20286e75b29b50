#pragma once

// The few choices the window remembers from one run to the next (QSettings of the user).

#include <optional>

#include <QString>

#include "texto/Idioma.h"

namespace tessivar::ui {

// The folder of the last disk image opened; the user's home folder before the first.
QString PastaUltimaImagem();
void GuardarPastaUltimaImagem(const QString& pasta);

// The folder PC files were last added from; empty before the first.
QString PastaUltimaAdicao();
void GuardarPastaUltimaAdicao(const QString& pasta);

// Whether the partition tree lists the console's own partitions too.
bool MostrarParticoesSistema();
void GuardarMostrarParticoesSistema(bool mostrar);

// The language the user chose in the menu; nothing while the window follows the desktop.
std::optional<Idioma> IdiomaEscolhido();
void GuardarIdiomaEscolhido(std::optional<Idioma> idioma);

}  // namespace tessivar::ui
