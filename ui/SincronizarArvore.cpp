/*
 * Matches the nodes of the partition tree with the folders the core holds, reusing nodes instead
 * of building the tree anew. SincronizarFilhos does this for one node; AtualizarArvore applies it
 * from the top down, reading each changed folder first and stopping at nodes whose children were
 * not made yet. A flag stored in the item itself tells the two kinds apart. LugarDoNo and
 * NoDoLugar turn a node into names and back, so a selection can be found again after its nodes
 * were destroyed.
 */
#include "ui/SincronizarArvore.h"

#include <algorithm>

#include <QTreeWidget>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "ui/ArvoreParticoes.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

// Item data in column 0, true once SincronizarFilhos has run on the node; an item without it reads
// as false.
constexpr int kPapelLidos = Qt::UserRole + 1;

// A folder is known by the inode together with its sub-partition; the inode number alone is not
// enough.
bool MesmaPasta(const TPasta& p, uint32_t inode, uint8_t sub) {
    return p.Inode == inode && p.SubParticao == sub;
}

// A node not read yet has no children, so Qt would show no arrow by itself: the folder's own
// answer forces it on or off. Once the children exist, Qt decides by them.
void MarcarIndicador(TNoPasta& no) {
    if (FilhosLidos(no))
        no.setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    else
        no.setChildIndicatorPolicy(no.Pasta().NomeiaPastas() ? QTreeWidgetItem::ShowIndicator
                                                             : QTreeWidgetItem::DontShowIndicator);
}

// A folder renamed in its parent: the node and the paths below it follow.
void Renomear(TNoPasta& no, const TPasta& pai, const std::string& nome) {
    no.Pasta().Nome = nome;
    no.setText(0, NomeDoDisco(nome));
    // The lambda gets itself as an argument because it cannot name itself. Each path is made from
    // the one above, so a node's path is set before its children's.
    const auto caminhos = [](auto& proprio, TNoPasta& n, const TPasta& acima) -> void {
        n.Pasta().Caminho = acima.CaminhoDe(n.Pasta().Nome);
        for (int i = 0; i < n.childCount(); ++i)
            if (n.child(i)->type() == TNoPasta::kTipo)
                proprio(proprio, *static_cast<TNoPasta*>(n.child(i)), n.Pasta());
    };
    caminhos(caminhos, no, pai);
}

// Null for a node whose children were not made, which ends the descent in AtualizarNo.
TPasta* PastaDoNoLido(QTreeWidgetItem& no) {
    return FilhosLidos(no) ? PastaDoNo(&no) : nullptr;
}

}  // namespace

bool FilhosLidos(const QTreeWidgetItem& no) {
    return no.data(0, kPapelLidos).toBool();
}

void AtualizarPasta(TPasta& pasta) {
    if (!pasta.Desatualizada()) return;
    // A folder that cannot be read says why; it then shows what could be read.
    (void)pasta.Particao->LerPasta(pasta);
}

// The type is checked before the cast, since a child may be an item of another kind. The first
// match wins.
QTreeWidgetItem* FilhoDaPasta(QTreeWidgetItem& no, const TPasta&, uint32_t inode, uint8_t sub) {
    for (int i = 0; i < no.childCount(); ++i) {
        QTreeWidgetItem* filho = no.child(i);
        if (filho->type() == TNoPasta::kTipo &&
            MesmaPasta(static_cast<TNoPasta*>(filho)->Pasta(), inode, sub))
            return filho;
    }
    return nullptr;
}

void SincronizarFilhos(QTreeWidgetItem& no, TPasta& pasta) {
    std::vector<QTreeWidgetItem*> ordem;
    for (const TEntrada& e : pasta.Filhas()) {
        if (e.Tipo != TipoEntrada::Pasta) continue;
        auto* filho = static_cast<TNoPasta*>(FilhoDaPasta(no, pasta, e.Inode, e.SubParticao));
        // Two entries with the same inode and sub-partition find the same node; the second gets a
        // new one, because a node standing twice in ordem could not be at both places below.
        if (filho && std::find(ordem.begin(), ordem.end(), filho) != ordem.end()) filho = nullptr;
        if (!filho) {
            // Has no parent until insertChild below hands it to the tree.
            filho = new TNoPasta(pasta.Subpasta(e));
            MarcarIndicador(*filho);
        } else if (filho->Pasta().Nome != e.Nome) {
            Renomear(*filho, pasta, e.Nome);
        }
        ordem.push_back(filho);
    }
    // Nodes of folders that are gone go first; the others are put in folder order, moving as few
    // as possible (a moved node is closed again by the view).
    for (int i = no.childCount(); i-- > 0;)
        if (std::find(ordem.begin(), ordem.end(), no.child(i)) == ordem.end()) delete no.child(i);
    // With A and C in the tree and A, B, C wanted, A stays, B has no index yet and goes in at 1,
    // and C is then already at 2, so no old node is moved.
    for (int i = 0; i < static_cast<int>(ordem.size()); ++i) {
        QTreeWidgetItem* certo = ordem[static_cast<size_t>(i)];
        if (i < no.childCount() && no.child(i) == certo) continue;
        const int onde = no.indexOfChild(certo);
        if (onde >= 0) no.takeChild(onde);
        no.insertChild(i, certo);
    }
    // Set also when the folder holds no folders, so that an empty result counts as read.
    no.setData(0, kPapelLidos, true);
    no.setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

namespace {

// The children are matched before the descent, since matching may delete some of them and add
// others. New ones are unread, so the call on them stops at the arrow.
void AtualizarNo(QTreeWidgetItem& no) {
    if (no.type() == TNoPasta::kTipo && !FilhosLidos(no)) return MarcarIndicador(static_cast<TNoPasta&>(no));
    TPasta* pasta = PastaDoNoLido(no);
    if (!pasta) return;
    AtualizarPasta(*pasta);
    SincronizarFilhos(no, *pasta);
    for (int i = 0; i < no.childCount(); ++i) AtualizarNo(*no.child(i));
}

}  // namespace

void AtualizarArvore(QTreeWidget& arvore) {
    for (int i = 0; i < arvore.topLevelItemCount(); ++i) {
        QTreeWidgetItem& topo = *arvore.topLevelItem(i);
        AtualizarNo(topo);
        AtualizarTextoParticao(topo);
    }
}

LugarArvore LugarDoNo(const QTreeWidgetItem* no) {
    LugarArvore lugar;
    const TParticao* p = ParticaoDoNo(no);
    if (!p) return lugar;
    lugar.valido = true;
    lugar.inicio = p->InicioPedaco(0);
    // Climbs to the partition node, whose type ends the loop. Inserting at the front puts the
    // names in order from the root: "b" inside "a" gives {"a", "b"}.
    for (const QTreeWidgetItem* n = no; n && n->type() == TNoPasta::kTipo; n = n->parent())
        lugar.pastas.insert(lugar.pastas.begin(), static_cast<const TNoPasta*>(n)->Pasta().Nome);
    return lugar;
}

QTreeWidgetItem* NoDoLugar(QTreeWidget& arvore, const LugarArvore& lugar) {
    if (!lugar.valido) return nullptr;
    QTreeWidgetItem* no = nullptr;
    for (int i = 0; i < arvore.topLevelItemCount() && !no; ++i)
        if (const TParticao* p = ParticaoDoNo(arvore.topLevelItem(i));
            p && p->InicioPedaco(0) == lugar.inicio)
            no = arvore.topLevelItem(i);
    // One level for each name, stopping at the first that is missing: for {"a", "b"} with "b"
    // gone, the node of "a" is the result. With no partition found, no stays null and the loop
    // ends at once.
    for (const std::string& nome : lugar.pastas) {
        TPasta* pasta = no ? PastaDoNo(no) : nullptr;
        if (!pasta) break;
        // A node never opened has no children to search, so they are made here first.
        if (!FilhosLidos(*no)) {
            AtualizarPasta(*pasta);
            SincronizarFilhos(*no, *pasta);
        }
        QTreeWidgetItem* abaixo = nullptr;
        for (int i = 0; i < no->childCount() && !abaixo; ++i)
            if (no->child(i)->type() == TNoPasta::kTipo &&
                static_cast<TNoPasta*>(no->child(i))->Pasta().Nome == nome)
                abaixo = no->child(i);
        if (!abaixo) break;
        no = abaixo;
    }
    return no;
}

}  // namespace tessivar::ui
