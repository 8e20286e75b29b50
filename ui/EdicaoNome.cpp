/*
 * Edits a name in place in an item view and hands the result to a callback instead of the model.
 * The view calls createEditor, then setEditorData to fill the editor, and setModelData once the
 * edit is committed.
 */
#include "ui/EdicaoNome.h"

#include <QLineEdit>
#include <QTimer>

namespace tessivar::ui {

TEdicaoNome::TEdicaoNome(Fim fim, EhPasta ehPasta, QObject* dono)
    : QStyledItemDelegate(dono), fim_(std::move(fim)), ehPasta_(std::move(ehPasta)) {}

// The view selects the whole text once the editor opens: the base name is chosen after that.
void TEdicaoNome::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    QStyledItemDelegate::setEditorData(editor, indice);
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (!linha) return;
    const qsizetype ponto = linha->text().lastIndexOf(QLatin1Char('.'));
    // No dot gives -1 and a leading dot 0: such names stay selected whole, as folders do. In
    // "a.tar.gz" the last dot counts, so "a.tar" is selected.
    if (ponto <= 0 || ehPasta_(indice)) return;
    const int base = static_cast<int>(ponto);
    // A zero timer runs after the view's own selection; with `linha` as context it is dropped if
    // the editor is gone by then.
    QTimer::singleShot(0, linha, [linha, base] { linha->setSelection(0, base); });
}

QWidget* TEdicaoNome::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                   const QModelIndex& indice) const {
    if (indice.column() != 0) return nullptr;
    return QStyledItemDelegate::createEditor(pai, opcao, indice);
}

// The base version is not called, because it would write the text into the model before `fim_` has
// decided.
void TEdicaoNome::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const {
    if (auto* linha = qobject_cast<QLineEdit*>(editor)) fim_(indice, linha->text());
}

}  // namespace tessivar::ui
