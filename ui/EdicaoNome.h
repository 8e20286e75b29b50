#pragma once

#include <functional>

#include <QStyledItemDelegate>

namespace tessivar::ui {

// The in-place editor of a file's name in the PS2 file list. The text the edit ends with is not
// written into the list: it goes to `fim`, which renames the entry and sets the caption when the
// rename worked. An edit ended with Escape does not call it. Only the name column is edited.
// As in a file manager, a file's name starts selected without its extension (typing replaces the
// name and keeps the ".bin"); a folder's whole.
class TEdicaoNome : public QStyledItemDelegate {
  public:
    using Fim = std::function<void(const QModelIndex& indice, const QString& texto)>;
    using EhPasta = std::function<bool(const QModelIndex& indice)>;
    TEdicaoNome(Fim fim, EhPasta ehPasta, QObject* dono);
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

  private:
    Fim fim_;
    EhPasta ehPasta_;
};

}  // namespace tessivar::ui
