// The main window's drops: files of the PS2 list dropped on the PC file list are copied there;
// PC files and folders dropped on the PS2 list are added to the current folder.
#include <climits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTreeView>

#include "pc/EnvioPc.h"
#include "ui/AreaPc.h"
#include "ui/Arrasto.h"
#include "ui/BarraProgresso.h"
#include "ui/Dialogos.h"
#include "ui/ListaArquivos.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

namespace {

// A folder of the PC's file system: an absolute path to a folder that exists. The tree's top
// (no path) and folders that are gone since they were listed are not.
bool PastaLocal(const QString& caminho) {
    return !caminho.isEmpty() && QDir::isAbsolutePath(caminho) && QFileInfo(caminho).isDir();
}

int PassosGauge(uint64_t passos) {
    return passos > uint64_t{INT_MAX} ? INT_MAX : static_cast<int>(passos);
}

}  // namespace

void TfrmPrincipal::LigarArrastos() {
    new TAlvoSoltura(
        *areaPc_->Arquivos(), [this](const QMimeData& d) { return ShellListView1DragOver(d); },
        [this](const QMimeData& d) { ShellListView1DragDrop(d); });
    new TAlvoSoltura(
        *lstArquivos, [this](const QMimeData& d) { return lstArquivosDragOver(d); },
        [this](const QMimeData& d) { lstArquivosDragDrop(d); });
}

bool TfrmPrincipal::ShellListView1DragOver(const QMimeData& dados) const {
    return !copiando_ && ArrastadoDe(dados, *lstArquivos) && PastaLocal(areaPc_->PastaSelecionada());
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

void TfrmPrincipal::AdicionarSoltos(const QStringList& caminhos) {
    TPasta* pasta = PastaAtual();
    if (!pasta || caminhos.isEmpty() || copiando_) return;
    QTreeWidgetItem* no = NoSelecionado();
    ObservadorEnvio observador;
    observador.inicio = [this](const std::string&, uint64_t passos) {
        progresso_->DefinirMaximo(PassosGauge(passos));
    };
    observador.passo = [this] { IncrementaProgresso(); };
    {
        CopiaEmAndamento copia(*this);
        SobGuarda([&] {
            // Each failure was reported where it happened; the other files and folders still go in.
            for (const QString& c : caminhos)
                if (!tessivar::AdicionarDoPc(*pasta, QFile::encodeName(c).toStdString(), Existente::ManterOsDois,
                                             observador))
                    MostrarMensagem(this, QStringLiteral("Falha na cópia do(s) arquivo(s)!"));
        });
    }
    ListarArquivos(*pasta);
    AtualizarNoParticao(no);
}

}  // namespace tessivar::ui
