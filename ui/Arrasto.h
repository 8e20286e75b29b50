#pragma once

// Drag and drop between the PS2 file list and the PC: what a drag from lstArquivos carries, the
// PC files a drag from the PC carries, and the drop targets.

#include <functional>

#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAbstractItemView;

namespace tessivar::ui {

// A drag from the PS2 file list: it names the list it started from. The files it stands for are
// the list's selected items when it is dropped.
class TArrastoLista : public QMimeData {
    Q_OBJECT
  public:
    static QString Formato();
    explicit TArrastoLista(const QWidget& lista);
    const QWidget* Lista() const { return lista_.data(); }

  private:
    QPointer<const QWidget> lista_;
};

// True when the dragged data came from that list.
bool ArrastadoDe(const QMimeData& dados, const QWidget& lista);

// The local PC files and folders a drag carries (from the PC file list or a file manager), in
// its order.
QStringList ArquivosDoPc(const QMimeData& dados);

// Makes a view a drop target. `aceita` decides at every move of a drag over it; `soltar` runs at
// an accepted drop. A drop is always a copy, so the source keeps what was dragged.
class TAlvoSoltura : public QObject {
  public:
    using Aceita = std::function<bool(const QMimeData&)>;
    using Soltar = std::function<void(const QMimeData&)>;
    TAlvoSoltura(QAbstractItemView& vista, Aceita aceita, Soltar soltar);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    Aceita aceita_;
    Soltar soltar_;
};

}  // namespace tessivar::ui
