/*
 * Replaces the last step of the base delegate's editing, so that the typed name reaches a callback
 * rather than the model.
 */
#include "ui/EdicaoNome.h"

#include <QLineEdit>

namespace tessivar::ui {

TEdicaoNome::TEdicaoNome(Fim fim, QObject* dono) : QStyledItemDelegate(dono), fim_(std::move(fim)) {}

QWidget* TEdicaoNome::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                   const QModelIndex& indice) const {
    // Null means no editor; the item's editable flag covers the whole row, so columns are told
    // apart here.
    if (indice.column() != 0) return nullptr;
    return QStyledItemDelegate::createEditor(pai, opcao, indice);
}

void TEdicaoNome::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const {
    if (auto* linha = qobject_cast<QLineEdit*>(editor)) fim_(indice, linha->text());
}

}  // namespace tessivar::ui
