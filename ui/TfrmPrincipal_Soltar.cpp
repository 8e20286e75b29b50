// The main window's drops: files of the PS2 list dropped on the PC file list are copied there;
// PC files and folders dropped on the PS2 list are added to the current folder.
#include <climits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTreeView>

#include "pc/EnvioPc.h"
#include "pfs/particao/TParticao.h"
#include "ui/AreaPc.h"
#include "ui/Arrasto.h"
#include "ui/BarraProgresso.h"
#include "ui/ListaArquivos.h"
#include "ui/PlanoCopia.h"
#include "ui/TfrmConflito.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmProgresso.h"

namespace tessivar::ui {

void TfrmPrincipal::LigarArrastos() {
    new TAlvoSoltura(
        *areaPc_->Arquivos(), [this](const QMimeData& d) { return ShellListView1DragOver(d); },
        [this](const QMimeData& d) { ShellListView1DragDrop(d); });
    new TAlvoSoltura(
        *lstArquivos, [this](const QMimeData& d) { return lstArquivosDragOver(d); },
        [this](const QMimeData& d) { lstArquivosDragDrop(d); });
}

bool TfrmPrincipal::ShellListView1DragOver(const QMimeData& dados) const {
    return !copiando_ && ArrastadoDe(dados, *lstArquivos) && TAreaPc::PastaLocal(areaPc_->PastaSelecionada());
}

// The copy starts once the drop has been answered, so that the drag ends at once; it copies every
// selected file, whichever was dragged.
void TfrmPrincipal::ShellListView1DragDrop(const QMimeData&) {
    QTimer::singleShot(0, this, [this, pasta = areaPc_->PastaSelecionada()] { CopiarSelecionados(pasta); });
}

bool TfrmPrincipal::lstArquivosDragOver(const QMimeData& dados) const {
    return !copiando_ && estado_ == Estado::Montado && PastaAtual() && PodeAlterarSelecionada() &&
           !ArquivosDoPc(dados).isEmpty();
}

void TfrmPrincipal::lstArquivosDragDrop(const QMimeData& dados) {
    QTimer::singleShot(0, this, [this, caminhos = ArquivosDoPc(dados)] { AdicionarSoltos(caminhos); });
}

}  // namespace tessivar::ui
