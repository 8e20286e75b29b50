#pragma once

// The few choices the window remembers from one run to the next (QSettings of the user).

#include <optional>

#include <QByteArray>
#include <QList>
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

// The layout of the window as the user left it: the sizes of a splitter (by its object name)
// and the widths of the file list's columns; empty before the first run.
QByteArray EstadoDivisor(const QString& nome);
void GuardarEstadoDivisor(const QString& nome, const QByteArray& estado);
QList<int> LargurasColunas();
void GuardarLargurasColunas(const QList<int>& larguras);

// The language the user chose in the menu; nothing while the window follows the desktop.
std::optional<Idioma> IdiomaEscolhido();
void GuardarIdiomaEscolhido(std::optional<Idioma> idioma);

}  // namespace tessivar::ui
