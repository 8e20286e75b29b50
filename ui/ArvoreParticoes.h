#pragma once

// The nodes of the partition tree treeParticao: a top-level node per partition, carrying the
// partition, and below it a node per folder, owning the folder object it was made with. Nodes
// are only ever added; clearing the tree releases every folder object at once.

#include <memory>

#include <QTreeWidgetItem>

class QTreeWidget;

namespace tessivar {
class TParticao;
class TPasta;
}  // namespace tessivar

namespace tessivar::ui {

class TNoParticao : public QTreeWidgetItem {
  public:
    static constexpr int kTipo = QTreeWidgetItem::UserType + 1;
    explicit TNoParticao(TParticao& particao);
    TParticao& Particao() const { return particao_; }

  private:
    TParticao& particao_;
};

class TNoPasta : public QTreeWidgetItem {
  public:
    static constexpr int kTipo = QTreeWidgetItem::UserType + 2;
    explicit TNoPasta(std::unique_ptr<TPasta> pasta);
    ~TNoPasta() override;
    TPasta& Pasta() const { return *pasta_; }

  private:
    std::unique_ptr<TPasta> pasta_;
};

// Sets up the tree: no editing in place, 24-pixel pictures, indent 27, one node selected at a time.
void ConfigurarArvore(QTreeWidget& arvore);

// Adds a partition's node at the end of the tree (its text is set by AtualizarTextoParticao).
TNoParticao* AdicionarNoParticao(QTreeWidget& arvore, TParticao& particao);

// "%s (%s / %s)": the partition's name, total size and free size; a partition that cannot be
// changed or mounted says so and why, one that holds no PFS file system gives its APA type.
QString TextoNoParticao(TParticao& particao);
// The partition node's tip: which of its numbers is the size and which the free space, and why
// it cannot be changed or mounted when it cannot.
QString DicaParticao(TParticao& particao);
// Rewrites the text of the partition node above `no` (or of `no` itself).
void AtualizarTextoParticao(QTreeWidgetItem& no);

// What a node stands for: its partition, and the folder it shows (a partition's root).
TParticao* ParticaoDoNo(const QTreeWidgetItem* no);
TPasta* PastaDoNo(const QTreeWidgetItem* no);

}  // namespace tessivar::ui
