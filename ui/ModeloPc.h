#pragma once

// The PC's files as the window's views and file dialogs show them: sizes, dates and kinds in
// the language and the units of the rest of the window, where Qt's file model would give its
// own (dates in the desktop's format, "Folder", "KiB").

#include <QFileIconProvider>
#include <QSortFilterProxyModel>

class QFileDialog;

namespace tessivar::ui {

// The kind of a PC entry: "Pasta" for a folder, the description of its type for a file, in the
// language installed.
class TIconesPc : public QFileIconProvider {
  public:
    QString type(const QFileInfo& info) const override;
};

// Over a QFileSystemModel: the size column as the PS2 list writes sizes (nothing for a folder),
// the date column as it writes dates, and the name as the tip of its column.
class TModeloPc : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override;
};

// A PC date and time as the window writes dates.
QString TextoDataPc(const QDateTime& quando);

// A PC date and time as the window writes dates.
QString TextoDataPc(const QDateTime& quando);

// A file dialog that speaks like the window: its list through TModeloPc, kinds through `icones`
// (which must outlive the dialog).
void TraduzirDialogo(QFileDialog& dialogo, TIconesPc& icones);

}  // namespace tessivar::ui
