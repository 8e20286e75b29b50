#pragma once

#include <functional>

#include <QStyledItemDelegate>

namespace tessivar::ui {

// The in-place editor of a file's name in the PS2 file list. The text the edit ends with is not
// written into the list: it goes to `fim`, which renames the entry and sets the caption when the
// rename worked. An edit ended with Escape does not call it. Only the name column is edited.
class TEdicaoNome : public QStyledItemDelegate {
  public:
    using Fim = std::function<void(const QModelIndex& indice, const QString& texto)>;
    TEdicaoNome(Fim fim, QObject* dono);
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

  private:
    Fim fim_;
};

}  // namespace tessivar::ui
