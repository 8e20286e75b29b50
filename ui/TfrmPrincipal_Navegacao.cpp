// The main window's navigation: the tree's selection, the file list and the current folder.
#include <QTreeWidget>

#include "pfs/TParticao.h"
#include "pfs/TPasta.h"
#include "ui/ArvoreParticoes.h"
#include "ui/ListaArquivos.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

QTreeWidgetItem* TfrmPrincipal::NoSelecionado() const {
    const QList<QTreeWidgetItem*> nos = treeParticao->selectedItems();
    return nos.isEmpty() ? nullptr : nos.first();
}

void TfrmPrincipal::treeParticaoChange() {
    treeParticaoClick(NoSelecionado());
    AtualizarAcoes();
}

void TfrmPrincipal::treeParticaoClick(QTreeWidgetItem* no) {
    if (!no) return;
    if (no->type() == TNoParticao::kTipo) {
        TParticao& p = static_cast<TNoParticao*>(no)->Particao();
        // A partition that could not be mounted has no folder to show.
        if (p.Raiz)
            ListarArquivos(*p.Raiz);
        else
            lstArquivos->clear();
        return;
    }
    if (no->type() != TNoPasta::kTipo) return;
    TPasta& pasta = static_cast<TNoPasta*>(no)->Pasta();
    // A folder never read holds no entries; one holding only "." and ".." is read again.
    if (pasta.Quantidade() < 3) pasta.Particao->LerPasta(pasta);
    // Children are added once: a node that has them gets no more.
    if (no->childCount() == 0) AdicionarSubpastas(*no, pasta);
    ListarArquivos(pasta);
}

void TfrmPrincipal::ListarArquivos(TPasta& pasta) {
    // A folder the tree read for names and kinds only is read whole for the list's sizes and
    // dates; the list's items are gone before its entries are.
    if (pasta.SoNomesETipos) {
        lstArquivos->clear();
        pasta.Particao->LerPasta(pasta);
    }
    PreencherListaArquivos(*lstArquivos, pasta);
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
