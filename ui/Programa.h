#pragma once

#include <optional>
#include <string>

#include <QString>
#include <QStringList>

namespace tessivar::ui {

class TAplicacao;

// What the command line asks: `tessivar [--lang pt|en] [DISK]`. A hidden switch, `--screenshot OUTDIR`, runs
// the window once on its own (agrees to the start window, mounts DISK, selects the first folder node), saves
// pictures of the windows, of the create-partition and new-disk dialogs, of the progress dialog during a
// copy out and of the console's partitions shown in OUTDIR and ends; scripts/screenshot uses it.
struct Argumentos {
    std::string disco;
    QString pastaCapturas;
};
Argumentos LerArgumentos(const QStringList& argumentos);

// The program from its command line on: the language installed (a --lang value that is not a
// language ends it with status 2), then the entry sequence.
int Iniciar(TAplicacao& aplicacao, const QStringList& argumentos);

// The program's entry sequence: the application title, the start window shown modally, and,
// once the user agreed, the main window until it closes. The result is the program's exit code.
int Executar(TAplicacao& aplicacao, const Argumentos& argumentos);

}  // namespace tessivar::ui
