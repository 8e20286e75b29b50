// The main window's enabling of its commands, and the state of a copy in progress.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

#include "pfs/TParticao.h"
#include "ui/BarraProgresso.h"
#include "ui/ListaArquivos.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

// A partition that was listed but could not be mounted, or that is mounted read-only, refuses
// every command that would change it. With no node selected the commands stay enabled and do
// nothing.
bool TfrmPrincipal::PodeAlterarSelecionada() const {
    const TParticao* p = ParticaoSelecionada();
    return !p || p->Estado() == EstadoParticao::Montada;
}

// Formatting and renaming a partition are also how one that does not mount is repaired; a
// partition mounted read-only (a pending log, a count that differs from the map) is left as it is.
bool TfrmPrincipal::PodeMudarParticaoSelecionada() const {
    const TParticao* p = ParticaoSelecionada();
    if (!p) return true;
    const bool estadoPermite =
        p->Estado() == EstadoParticao::Montada || p->Estado() == EstadoParticao::Indisponivel;
    return estadoPermite && HDD_ && !HDD_->SomenteLeitura();
}

void TfrmPrincipal::AtualizarAcoes() {
    const bool livre = !copiando_;
    const bool desmontado = estado_ == Estado::Desmontado;
    const bool montado = livre && !desmontado;
    const bool alteravel = montado && PodeAlterarSelecionada();
    cmbDiscos->setEnabled(livre && desmontado);
    acoes_.actMontarHD->setEnabled(livre && desmontado);
    acoes_.actDesmontarHD->setEnabled(montado);
    acoes_.actCopiarPara->setEnabled(montado);
    for (QAction* a : {acoes_.actRenomear, acoes_.actExcluir, acoes_.actNovaPasta, acoes_.actNovoArquivo})
        a->setEnabled(alteravel);
    for (QAction* a : {acoes_.actFormatarParticao, acoes_.actRenomearParticao, acoes_.actRemoverParticao})
        a->setEnabled(montado && PodeMudarParticaoSelecionada());
    // A whole disk is formatted while none is mounted: the one the drive list names.
    acoes_.actFormatarHD->setEnabled(livre && desmontado && cmbDiscos->count() > 0);
    acoes_.actCriaNovaParticao->setEnabled(montado && HDD_ && !HDD_->SomenteLeitura());
    acoes_.actVerificarDisco->setEnabled(montado);
    // A file's name is edited in place (a click on a selected item's name, or F2) only where
    // renaming is allowed.
    lstArquivos->setEditTriggers(alteravel
                                     ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    acoes_.actSair->setEnabled(livre);
    treeParticao->setEnabled(livre);
    lstArquivos->setEnabled(livre);
    // actNovaParticao has no command: it stays disabled.
}

void TfrmPrincipal::IniciarCopia() {
    copiando_ = true;
    AtualizarAcoes();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progresso_->Iniciar();
}

void TfrmPrincipal::ConcluirCopia() {
    progresso_->Concluir();
    QApplication::restoreOverrideCursor();
    copiando_ = false;
    AtualizarAcoes();
}

void TfrmPrincipal::IncrementaProgresso() {
    progresso_->Incrementar();
}

}  // namespace tessivar::ui
