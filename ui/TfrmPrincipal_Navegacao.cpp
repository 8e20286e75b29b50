// The main window's navigation: the tree's selection, the file list, the current folder, and
// the view brought up to date after each change.
#include <QScrollBar>
#include <QTreeWidget>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "ui/ArvoreParticoes.h"
#include "ui/ListaArquivos.h"
#include "ui/SincronizarArvore.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

namespace {

// What the list shows selected, by name, to be selected again once it is filled anew.
struct SelecaoLista {
    QStringList nomes;
    QString atual;
    int rolagem = 0;
};

SelecaoLista Guardar(const QTreeWidget& lista) {
    SelecaoLista s;
    for (int i = 0; i < lista.topLevelItemCount(); ++i)
        if (lista.topLevelItem(i)->isSelected()) s.nomes << lista.topLevelItem(i)->text(kColunaArquivo);
    if (lista.currentItem()) s.atual = lista.currentItem()->text(kColunaArquivo);
    s.rolagem = lista.verticalScrollBar()->value();
    return s;
}

void Restaurar(QTreeWidget& lista, const SelecaoLista& s) {
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lista.topLevelItem(i);
        if (item->text(kColunaArquivo) == s.atual)
            lista.setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        item->setSelected(s.nomes.contains(item->text(kColunaArquivo)));
    }
    lista.verticalScrollBar()->setValue(s.rolagem);
}

}  // namespace

QTreeWidgetItem* TfrmPrincipal::NoSelecionado() const {
    const QList<QTreeWidgetItem*> nos = treeParticao->selectedItems();
    return nos.isEmpty() ? nullptr : nos.first();
}

void TfrmPrincipal::treeParticaoChange() {
    if (atualizando_) return;
    treeParticaoClick(NoSelecionado());
    AtualizarAcoes();
    AtualizarEstado();
}

void TfrmPrincipal::treeParticaoClick(QTreeWidgetItem* no) {
    if (!no) return;
    TPasta* pasta = PastaDoNo(no);
    if (!pasta) {
        // A partition that could not be mounted has no folder to show.
        lstArquivos->clear();
        return;
    }
    // The folder as the disk has it now; children are made once and then kept in step.
    AtualizarPasta(*pasta);
    SincronizarFilhos(*no, *pasta);
    ListarArquivos(*pasta);
}

// A folder opened by its arrow gets its children then, before it is ever selected.
void TfrmPrincipal::treeParticaoExpanded(QTreeWidgetItem* no) {
    if (!no || FilhosLidos(*no) || atualizando_) return;
    if (TPasta* pasta = PastaDoNo(no)) {
        AtualizarPasta(*pasta);
        SincronizarFilhos(*no, *pasta);
    }
}

void TfrmPrincipal::ListarArquivos(TPasta& pasta) {
    // A folder the tree read for names and kinds only is read whole for the list's sizes and
    // dates; the list's items are gone before its entries are.
    if (pasta.Lida != ModoLeitura::Completa) {
        lstArquivos->clear();
        // A damaged folder was reported; what could be read is listed.
        (void)pasta.Particao->LerPasta(pasta);
    }
    PreencherListaArquivos(*lstArquivos, pasta);
}

void TfrmPrincipal::AtualizarVista() {
    if (estado_ != Estado::Montado) return;
    const SelecaoLista selecao = Guardar(*lstArquivos);
    // The list's items point into the folders about to be read again: they go first.
    lstArquivos->clear();
    atualizando_ = true;
    AtualizarArvore(*treeParticao);
    atualizando_ = false;
    if (TPasta* pasta = PastaAtual()) {
        ListarArquivos(*pasta);
        Restaurar(*lstArquivos, selecao);
    }
    AtualizarAcoes();
    AtualizarEstado();
}

void TfrmPrincipal::AbrirItem(QTreeWidgetItem* item) {
    const TEntrada* e = EntradaDoItem(item);
    QTreeWidgetItem* no = NoSelecionado();
    TPasta* pasta = PastaAtual();
    if (!e || e->Tipo != TipoEntrada::Pasta || !no || !pasta || copiando_) return;
    if (!FilhosLidos(*no)) SincronizarFilhos(*no, *pasta);
    QTreeWidgetItem* filho = FilhoDaPasta(*no, *pasta, e->Inode, e->SubParticao);
    if (!filho) return;
    no->setExpanded(true);
    treeParticao->setCurrentItem(filho);
    // As in a file manager: the keys go on in the list, from its first item.
    if (lstArquivos->topLevelItemCount() > 0) lstArquivos->setCurrentItem(lstArquivos->topLevelItem(0));
    lstArquivos->setFocus();
}

// The folder left is the item chosen in the list of the folder above.
void TfrmPrincipal::SubirPasta() {
    QTreeWidgetItem* no = NoSelecionado();
    if (!no || !no->parent() || copiando_) return;
    const TPasta* deixada = PastaDoNo(no);
    const uint32_t inode = deixada ? deixada->Inode : 0;
    const uint8_t sub = deixada ? deixada->SubParticao : 0;
    treeParticao->setCurrentItem(no->parent());
    for (int i = 0; i < lstArquivos->topLevelItemCount(); ++i)
        if (const TEntrada* e = EntradaDoItem(lstArquivos->topLevelItem(i));
            e && e->Tipo == TipoEntrada::Pasta && e->Inode == inode && e->SubParticao == sub)
            lstArquivos->setCurrentItem(lstArquivos->topLevelItem(i));
    lstArquivos->setFocus();
}

TPasta* TfrmPrincipal::PastaAtual() const {
    return PastaDoNo(NoSelecionado());
}

TParticao* TfrmPrincipal::ParticaoSelecionada() const {
    return ParticaoDoNo(NoSelecionado());
}

void TfrmPrincipal::AtualizarNoParticao(QTreeWidgetItem* no) {
    if (no) AtualizarTextoParticao(*no);
}

}  // namespace tessivar::ui
