// The main window's keys and clipboard: Ctrl+C and Ctrl+V between the PS2 list and the PC area,
// Enter and double click to open a folder of the list, Backspace for the folder above, F5 to
// reload.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QShortcut>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "ui/AreaPc.h"
#include "ui/Arrasto.h"
#include "ui/ListaArquivos.h"
#include "ui/Preferencias.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

namespace {

bool Dentro(const QWidget* foco, const QWidget* area) {
    return foco && area && (foco == area || area->isAncestorOf(foco));
}

}  // namespace

void TfrmPrincipal::LigarAtalhos() {
    connect(acoes_.actCopiar, &QAction::triggered, this, &TfrmPrincipal::actCopiarExecute);
    connect(acoes_.actColar, &QAction::triggered, this, &TfrmPrincipal::actColarExecute);
    connect(acoes_.actAtualizar, &QAction::triggered, this, &TfrmPrincipal::actAtualizarExecute);
    acoes_.actMostrarSistema->setChecked(MostrarParticoesSistema());
    connect(acoes_.actMostrarSistema, &QAction::toggled, this, &TfrmPrincipal::actMostrarSistemaExecute);
    // An action's key works in the widgets that show it: the window shows them all, but Del and
    // F2, which follow the list's focus (see AcoesPrincipal).
    for (QAction* a : acoes_.Todas())
        if (a != acoes_.actExcluir && a != acoes_.actRenomear) addAction(a);
    lstArquivos->addActions({acoes_.actExcluir, acoes_.actRenomear});
    connect(lstArquivos, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { AbrirItem(item); });
    connect(lstArquivos, &QTreeWidget::itemSelectionChanged, this, &TfrmPrincipal::AtualizarEstado);
    for (QWidget* w : {static_cast<QWidget*>(lstArquivos), static_cast<QWidget*>(treeParticao)})
        new QShortcut(QKeySequence(Qt::Key_Backspace), w, this, &TfrmPrincipal::SubirPasta,
                      Qt::WidgetShortcut);
    // Something copied elsewhere (another program, the PC list) is what Ctrl+V pastes next.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ultimaCopiaPs2_ = false; });
}

void TfrmPrincipal::actCopiarExecute() {
    QWidget* foco = QApplication::focusWidget();
    if (Dentro(foco, areaPc_)) {
        const QStringList arquivos = areaPc_->ArquivosSelecionados();
        if (arquivos.isEmpty()) return;
        auto* dados = new QMimeData;
        QList<QUrl> urls;
        for (const QString& a : arquivos) urls << QUrl::fromLocalFile(a);
        dados->setUrls(urls);
        QApplication::clipboard()->setMimeData(dados);
        ultimaCopiaPs2_ = false;
        return;
    }
    const TParticao* p = ParticaoSelecionada();
    const TPasta* pasta = PastaAtual();
    const std::vector<TEntrada*> entradas = EntradasSelecionadas(*lstArquivos);
    if (!Dentro(foco, lstArquivos) || !p || !pasta || entradas.empty()) return;
    copiaPs2_ = CopiaPs2{montagem_, p->InicioPedaco(0), pasta->Caminho, {}};
    for (const TEntrada* e : entradas) copiaPs2_.nomes.push_back(e->Nome);
    ultimaCopiaPs2_ = true;
}

// Into the PC folder: the PS2 files last copied, found again by their folder's path (the list
// they were copied from may have been read anew). On the PS2 side: the PC files of the clipboard.
void TfrmPrincipal::actColarExecute() {
    if (copiando_ || estado_ != Estado::Montado) return;
    QWidget* foco = QApplication::focusWidget();
    if (!Dentro(foco, areaPc_)) {
        if (const QMimeData* dados = QApplication::clipboard()->mimeData(); dados && !ultimaCopiaPs2_)
            AdicionarSoltos(ArquivosDoPc(*dados));
        return;
    }
    const QString destino = areaPc_->PastaSelecionada();
    if (!ultimaCopiaPs2_ || copiaPs2_.montagem != montagem_ || !TAreaPc::PastaLocal(destino)) return;
    TParticao* p = nullptr;
    for (int i = 0; HDD_ && i < HDD_->Quantidade() && !p; ++i)
        if (HDD_->Particao(i).InicioPedaco(0) == copiaPs2_.particao && HDD_->Particao(i).Raiz())
            p = &HDD_->Particao(i);
    auto pasta = p ? AbrirPasta(*p, copiaPs2_.pasta) : Resultado<std::unique_ptr<TPasta>>(Falha{});
    if (!pasta) return;
    std::vector<TEntrada*> entradas;
    for (const std::string& nome : copiaPs2_.nomes)
        if (TEntrada* e = (*pasta)->Procurar(nome)) entradas.push_back(e);
    if (!entradas.empty()) CopiarEntradas(**pasta, entradas, destino);
}

}  // namespace tessivar::ui
