#pragma once

// The file list lstArquivos: one item per file entry of the folder shown, in folder order, with
// the columns "Arquivo", "Tamanho", "Criação" and "Modificação".

#include <QTreeWidgetItem>

class QTreeWidget;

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

private:
    TEntrada& entrada_;
};

// Sets up the list: the four columns with their widths and alignments, several items selectable,
// no sorting (column clicks do nothing), 24-pixel pictures.
void ConfigurarListaArquivos(QTreeWidget& lista);

// Clears the list and fills it with the folder's file entries (a folder holding only its first two
// entries shows nothing).
void PreencherListaArquivos(QTreeWidget& lista, TPasta& pasta);

// The entry of an item of the list; null for anything else.
TEntrada* EntradaDoItem(const QTreeWidgetItem* item);

}  // namespace tessivar::ui
