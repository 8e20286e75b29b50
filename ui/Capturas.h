#pragma once

#include <QString>

namespace tessivar::ui {

class TfrmPrincipal;
class TfrmSplash;

// The pictures of the hidden `--screenshot OUTDIR` switch, to check the look of the windows.
// Start window: splash.png (as it opens) and splash-english.png (the English tab), then it
// agrees by itself.
void CapturarSplash(TfrmSplash& splash, const QString& pasta);
// Main window: shows it, mounts its disk, selects the first folder node, saves principal.png,
// criar-particao.png (the create-partition dialog over that disk), progresso.png (the progress
// dialog while files of the disk are copied to a temporary folder) and sistema.png (the
// console's own partitions shown too), and ends the program.
void CapturarPrincipal(TfrmPrincipal& principal, const QString& pasta);

}  // namespace tessivar::ui
