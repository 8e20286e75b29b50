// The main window's drops: files of the PS2 list dropped on the PC file list are copied there;
// PC files and folders dropped on the PS2 list are added to the current folder.
#include <climits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTreeView>

#include "disk/Bytes.h"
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

namespace {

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

// Every regular file below the dropped paths is counted first, so that the progress covers the
// whole drop; a drop that holds the disk open is refused as a whole.
void TfrmPrincipal::AdicionarSoltos(const QStringList& caminhos) {
    TPasta* pasta = PastaAtual();
    if (!pasta || caminhos.isEmpty() || copiando_) return;
    std::vector<std::string> origens;
    for (const QString& c : caminhos) origens.push_back(QFile::encodeName(c).toStdString());
    PlanoEntrada plano = PlanejarEntrada(origens, caminhoMontado_);
    if (!plano.discoAberto.empty()) {
        (void)RecusarDiscoAberto(plano.discoAberto);
        return;
    }
    PerguntaConflitos conflitos(this);
    ObservadorEnvio observador;
    observador.inicio = [this, &plano](const std::string& nome, uint64_t passos) {
        progresso_->DefinirMaximo(PassosGauge(passos));
        uint64_t bytes = passos * kBytesSetor;
        // The files start in the order they were counted; one skipped before it starts is passed.
        while (!plano.arquivos.empty()) {
            const ArquivoEntrada a = plano.arquivos.front();
            plano.arquivos.pop_front();
            if (a.nome == nome) {
                bytes = a.bytes;
                break;
            }
        }
        Contagem().NovoArquivo(nome, bytes);
    };
    observador.passo = [this] {
        Contagem().Avancar(kBytesSetor);
        IncrementaProgresso();
    };
    observador.fim = [this] { Contagem().ConcluirArquivo(); };
    observador.conflito = [&conflitos, pasta](const std::string& caminho) {
        return conflitos.Perguntar(caminho, pasta->Particao->Nome());
    };
    {
        CopiaEmAndamento copia(*this, tr("Adicionando ao disco"), plano.arquivos.size(), plano.bytes);
        // Each failure is reported where it happened, once; the other files and folders still go in.
        SobGuarda(
            [&] { (void)tessivar::AdicionarDoPc(*pasta, origens, Existente::ManterOsDois, observador); });
    }
    AtualizarVista();
}

}  // namespace tessivar::ui
