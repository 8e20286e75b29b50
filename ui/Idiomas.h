#pragma once

// The language the window speaks: chosen once at start, from the command line, the choice the
// user made in the menu, or the desktop; then installed for the whole process.

#include <optional>

#include <QLocale>
#include <QString>
#include <QStringList>

#include "texto/Idioma.h"

namespace tessivar::ui {

// The value given to --lang ("--lang en", "--lang=en"), looked for before the command line is
// read properly so that its help and its errors already speak the language; nothing without it.
std::optional<QString> ValorLang(const QStringList& argumentos);

// The language to start in: `pedido` (from --lang) when given, else the one the user chose in
// the menu, else the desktop's.
Idioma IdiomaInicial(std::optional<Idioma> pedido);

// Makes the process speak `idioma`: the window's own texts, Qt's dialogs and buttons, the core's
// texts, and numbers and dates (with the desktop's separators when the desktop speaks that
// language too, else the language's own). Installing another replaces it.
void InstalarIdioma(Idioma idioma);

// The language of the program's start installed, from its command line: --lang, else the menu's
// choice, else the desktop's. A --lang value that names no language is given back (and the
// language is then chosen as without it).
std::optional<QString> InstalarIdiomaInicial(const QStringList& argumentos);

// The locale the window formats with and Qt's own texts follow in that language.
QLocale LocaleDoIdioma(Idioma idioma);

}  // namespace tessivar::ui
