#pragma once

// Keeping the partition tree in step with the disk: a node's children are made again from its
// folder as the core has it now, keeping the nodes of folders that are still there (with their
// own children, expansion and selection), and each folder node shows an arrow when its folder
// holds folders, before it is ever opened.

#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace tessivar {
class TPasta;
}  // namespace tessivar

namespace tessivar::ui {

// Whether a node's children have been made from its folder (a partition node at the mount, a
// folder node when it is first selected or opened).
bool FilhosLidos(const QTreeWidgetItem& no);

// Reads the folder again when it changed since it was read (or was never read).
void AtualizarPasta(TPasta& pasta);

// Makes the node's children match the folder entries of `pasta` (already read), in folder order.
void SincronizarFilhos(QTreeWidgetItem& no, TPasta& pasta);

// Brings every node whose children were made up to date with the disk, from the top down; nodes
// not opened yet only get their arrow again.
void AtualizarArvore(QTreeWidget& arvore);

// The child node of a folder, by the folder's inode; null when there is none.
QTreeWidgetItem* FilhoDaPasta(QTreeWidgetItem& no, const TPasta& pasta, uint32_t inode, uint8_t sub);

// A place in the tree that survives a reload: the partition by where it starts on the disk,
// and the folder names from its root.
struct LugarArvore {
    bool valido = false;
    uint64_t inicio = 0;
    std::vector<std::string> pastas;
};
LugarArvore LugarDoNo(const QTreeWidgetItem* no);
// The node of that place, or of the deepest folder of it that is still there; null when the
// partition is gone.
QTreeWidgetItem* NoDoLugar(QTreeWidget& arvore, const LugarArvore& lugar);

}  // namespace tessivar::ui
