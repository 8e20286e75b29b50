#pragma once

// The file list lstArquivos: one item per entry of the folder shown, folders first, then files and
// links, each in folder order until the user sorts by a column, with the columns "Arquivo",
// "Tamanho", "Criação" and "Modificação".

#include <vector>

#include <QTreeWidget>

namespace tessivar {
class TEntrada;
class TPasta;
}  // namespace tessivar

namespace tessivar::ui {

enum ColunaArquivo { kColunaArquivo = 0, kColunaTamanho, kColunaCriacao, kColunaModificacao };

// An item of the list: it carries the file's entry, owned by its folder.
class TItemArquivo : public QTreeWidgetItem {
  public:
    static constexpr int kTipo = QTreeWidgetItem::UserType + 3;
    explicit TItemArquivo(TEntrada& entrada);
    TEntrada& Entrada() const { return entrada_; }
    bool EhPasta() const;
    bool operator<(const QTreeWidgetItem& outro) const override;

  private:
    TEntrada& entrada_;
};

// The list view itself. A drag of its items carries the list (TArrastoLista), not the files: the
// drop copies the items selected then. Its items are only ever copied out, never moved.
class TListaArquivos : public QTreeWidget {
  public:
    explicit TListaArquivos(QWidget* parent = nullptr);
    using QTreeWidget::itemFromIndex;
    // Sorts by the column (a second click on it: the other way); folders stay first.
    void OrdenarPor(int coluna);
    // Sorts again as the user last chose; nothing before the first choice.
    void Reordenar();
    // The column sorted by; -1 while the list is in folder order.
    int ColunaOrdem() const { return colunaOrdem_; }

  protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& itens) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

  private:
    int colunaOrdem_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
};

// Sets up the list: the four columns with their widths and alignments, several items selectable,
// sorting by a click on a column's title, 24-pixel pictures, items dragged as copies. Editing in
// place is turned on by the window while the folder shown may be changed.
void ConfigurarListaArquivos(QTreeWidget& lista);

// Clears the list and fills it with the folder's entries (a folder holding only its first two
// entries shows nothing), sorted as the user last chose.
void PreencherListaArquivos(QTreeWidget& lista, TPasta& pasta);

// The entry of an item of the list; null for anything else.
TEntrada* EntradaDoItem(const QTreeWidgetItem* item);
// The item that shows the entry; null when the list does not show it.
QTreeWidgetItem* ItemDaEntrada(const QTreeWidget& lista, const TEntrada& entrada);
// The entries of the selected items, from the first item to the last.
std::vector<TEntrada*> EntradasSelecionadas(const QTreeWidget& lista);

}  // namespace tessivar::ui
