#pragma once

class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace tessivar::ui {

struct AcoesPrincipal;

// The menu bar ActionMainMenuBar1: "&Arquivo", "&Editar", "&HDD", "&Partição", "&Ferramentas".
// Its entries carry their own captions and follow their actions (enabled with them, running
// them when chosen).
QMenuBar* CriarMenuPrincipal(QWidget* dono, const AcoesPrincipal& a);
// The tool bar ActionToolBar1, drawn over the small tiled picture.
QToolBar* CriarBarraFerramentas(QWidget* dono, const AcoesPrincipal& a);
// The file list's context menu PopupMenu1.
QMenu* CriarPopupMenu1(QWidget* dono, const AcoesPrincipal& a);

}  // namespace tessivar::ui
