// The main window's start, layout and end.
#include "ui/TfrmPrincipal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Versao.h"
#include "ui/AreaPc.h"
#include "ui/ArvoreParticoes.h"
#include "ui/BarraProgresso.h"
#include "ui/Dialogos.h"
#include "ui/Estilo.h"
#include "ui/Idiomas.h"
#include "ui/ListaArquivos.h"
#include "ui/MenusPrincipal.h"
#include "ui/MontagemExterna.h"
#include "ui/Preferencias.h"
#include "ui/RelatorJanela.h"
#include "ui/TAplicacao.h"
#include "ui/TfrmProgresso.h"

namespace tessivar::ui {

namespace {
// The panes' shares of the window, kept as it is resized: the partition tree a quarter of the
// width, the PC area two fifths of the height.
constexpr int kParteArvore = 1, kParteLista = 3, kParteNavegacao = 3, kParteAreaPc = 2;
}  // namespace

QString TfrmPrincipal::LegendaProjeto() {
    return QStringLiteral(":: Tessivar");
}

// The order of the steps matters. The reporter is installed before anything that may report a
// failure; the actions exist before the menus and toolbar that show them; the widgets exist before
// LigarAcoes connects them; and the disks are listed last, when the connections already follow the
// combo box. The final AtualizarAcoes sets the actions for the unmounted state.
TfrmPrincipal::TfrmPrincipal(OpcoesPrincipal opcoes, QWidget* parent)
    : QMainWindow(parent), opcoes_(std::move(opcoes)), relator_(std::make_unique<RelatorJanela>(this)) {
    setObjectName(QStringLiteral("TfrmPrincipal"));
    // Kept by address and put back by the destructor, so the previous reporter must outlive this
    // window.
    relatorAnterior_ = &RelatorPadrao();
    DefinirRelatorPadrao(*relator_);
    setFont(FonteJanela());
    setMinimumSize(765, 612);
    acoes_ = CriarAcoes(this);
    CriarComponentes();
    LigarAcoes();
    AtualizarTitulo();
    CarregarDiscos();
    estado_ = Estado::Desmontado;
    AtualizarAcoes();
}

// The body runs before the members and child widgets are destroyed, so the tree and the list can
// still be emptied here.
TfrmPrincipal::~TfrmPrincipal() {
    // A partition lent to the file manager is unmounted (and its disk left clean) first.
    externa_.reset();
    // The tree's folder objects and the list's entries point into the disk's partitions: they go
    // first, then the disk is closed.
    treeParticao->clear();
    lstArquivos->clear();
    // Empty when there is no disk to close.
    if (HDD_) HDD_->Fechar();
    HDD_.reset();
    // Last, so that what the steps above report still comes to this window, and before relator_ is
    // destroyed with the members, so that the default does not refer to a dead object.
    DefinirRelatorPadrao(*relatorAnterior_);
}

void TfrmPrincipal::CriarComponentes() {
    setMenuBar(CriarMenuPrincipal(this, acoes_));
    auto* centro = new QWidget(this);
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(CriarPanel1());
    coluna->addWidget(CriarBarraFerramentas(centro, acoes_));

    auto* divisor = new QSplitter(Qt::Vertical, centro);
    divisor->setObjectName(QStringLiteral("Splitter2"));
    divisor->setChildrenCollapsible(false);
    divisor->addWidget(CriarAreaNavegacao());
    areaPc_ = new TAreaPc(divisor);
    divisor->addWidget(areaPc_);
    divisor->setStretchFactor(0, kParteNavegacao);
    divisor->setStretchFactor(1, kParteAreaPc);
    // More than the window has, on purpose of scale: the splitter shares its real height in the
    // proportion 3000 to 2000, so 500 pixels become about 300 and 200. The stretch factors keep
    // the shares on a later resize.
    divisor->setSizes({kParteNavegacao * 1000, kParteAreaPc * 1000});
    coluna->addWidget(divisor, 1);
    setCentralWidget(centro);

    CriarBarraEstado();
    // Needed before LigarAcoes, which connects its cancel request.
    frmProgresso_ = new TfrmProgresso(this);
    // After both splitters and the list are in the window: it finds them there, and the saved
    // sizes replace the ones set above.
    RestaurarDisposicao();
}

// The status bar: the selected partition's used and free space, and what the file list has
// selected.
void TfrmPrincipal::CriarBarraEstado() {
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    lblEspaco = new QLabel(status);
    lblEspaco->setObjectName(QStringLiteral("lblEspaco"));
    lblSelecao = new QLabel(status);
    lblSelecao->setObjectName(QStringLiteral("lblSelecao"));
    lblResultado = new QLabel(status);
    lblResultado->setObjectName(QStringLiteral("lblResultado"));
    // Stretches of 1, 1 and 2 leave the result of a copy about half of the bar, as it is the
    // longest text.
    status->addWidget(lblEspaco, 1);
    status->addWidget(lblSelecao, 1);
    status->addWidget(lblResultado, 2);
    setStatusBar(status);
}

QWidget* TfrmPrincipal::CriarPanel1() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    cmbDiscos = new QComboBox(panel);
    cmbDiscos->setObjectName(QStringLiteral("cmbDiscos"));
    cmbDiscos->setEditable(false);
    cmbDiscos->setFont(FonteDiscos());
    cmbDiscos->setMinimumWidth(320);
    cmbDiscos->setStyleSheet(QStringLiteral("QComboBox { color: %1; background-color: %2; }")
                                 .arg(kMarrom.name(), kCinzaClaro.name()));
    Prog = new QProgressBar(panel);
    Prog->setObjectName(QStringLiteral("Prog"));
    Prog->setOrientation(Qt::Horizontal);
    Prog->setTextVisible(true);
    Prog->hide();
    // Works on the bar by reference; the widget itself belongs to the panel.
    progresso_ = std::make_unique<TBarraProgresso>(*Prog, opcoes_.ritmo);

    auto* linha = new QHBoxLayout(panel);
    linha->setContentsMargins(4, 3, 4, 3);
    linha->addWidget(cmbDiscos);
    linha->addWidget(Prog, 1);
    // While Prog is hidden this takes the spare width and keeps cmbDiscos at the left; once shown,
    // Prog takes it through its stretch of 1.
    linha->addStretch(0);
    return panel;
}

// Made without a parent; the vertical splitter adopts it in CriarComponentes.
QSplitter* TfrmPrincipal::CriarAreaNavegacao() {
    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->setObjectName(QStringLiteral("Splitter1"));
    divisor->setChildrenCollapsible(false);
    treeParticao = new QTreeWidget(divisor);
    treeParticao->setObjectName(QStringLiteral("treeParticao"));
    ConfigurarArvore(*treeParticao);
    lstArquivos = new TListaArquivos(divisor);
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    ConfigurarListaArquivos(*lstArquivos);
    // Sorted by name from the start, so that an entry added shows in its place.
    lstArquivos->OrdenarPor(kColunaArquivo);
    PopupMenu1 = CriarPopupMenu1(lstArquivos, acoes_);
    divisor->addWidget(treeParticao);
    divisor->addWidget(lstArquivos);
    divisor->setStretchFactor(0, kParteArvore);
    divisor->setStretchFactor(1, kParteLista);
    // Shared 1 to 3: of 800 pixels the tree gets about 200 and the list 600.
    divisor->setSizes({kParteArvore * 1000, kParteLista * 1000});
    return divisor;
}

void TfrmPrincipal::LigarAcoes() {
    connect(acoes_.actMontarHD, &QAction::triggered, this, &TfrmPrincipal::actMontarHDExecute);
    connect(acoes_.actDesmontarHD, &QAction::triggered, this, &TfrmPrincipal::actDesmontarHDExecute);
    connect(acoes_.actSair, &QAction::triggered, this, &TfrmPrincipal::actSairExecute);
    connect(acoes_.actAbrirImagem, &QAction::triggered, this, &TfrmPrincipal::actAbrirImagemExecute);
    connect(acoes_.actNovoDisco, &QAction::triggered, this, &TfrmPrincipal::actNovoDiscoExecute);
    // activated comes from a choice by the user alone, while currentIndexChanged comes also when
    // the program changes the list, so the actions follow both.
    connect(cmbDiscos, &QComboBox::activated, this, &TfrmPrincipal::cmbDiscosActivated);
    connect(cmbDiscos, &QComboBox::currentIndexChanged, this, [this] { AtualizarAcoes(); });
    connect(treeParticao, &QTreeWidget::itemSelectionChanged, this, &TfrmPrincipal::treeParticaoChange);
    connect(treeParticao, &QTreeWidget::itemExpanded, this, &TfrmPrincipal::treeParticaoExpanded);
    connect(frmProgresso_, &TfrmProgresso::PedidoCancelamento, this, &TfrmPrincipal::CancelarCopia);
    connect(lstArquivos, &QWidget::customContextMenuRequested, this, &TfrmPrincipal::lstArquivosContextPopup);
    LigarComandosArquivos();
    LigarComandosParticoes();
    LigarArrastos();
    LigarAtalhos();
    LigarIdiomas();
    LigarFoco();
}

// Marks the entry of the stored choice, or the system's when none is stored, then connects the
// three. A null idioma stands for the system's language.
void TfrmPrincipal::LigarIdiomas() {
    const std::optional<Idioma> escolhido = IdiomaEscolhido();
    QAction* marcada = !escolhido                        ? acoes_.actIdiomaSistema
                       : *escolhido == Idioma::Portugues ? acoes_.actIdiomaPortugues
                                                         : acoes_.actIdiomaIngles;
    // setChecked does not emit triggered, so marking the entry does not run actIdiomaExecute.
    marcada->setChecked(true);
    const auto ligar = [this](QAction* acao, std::optional<Idioma> idioma) {
        connect(acao, &QAction::triggered, this, [this, idioma] { actIdiomaExecute(idioma); });
    };
    ligar(acoes_.actIdiomaSistema, std::nullopt);
    ligar(acoes_.actIdiomaPortugues, Idioma::Portugues);
    ligar(acoes_.actIdiomaIngles, Idioma::Ingles);
}

// The window is built in one language; a new one takes effect at the next start. The note says
// so in both, since the user may read only the one just chosen.
void TfrmPrincipal::actIdiomaExecute(std::optional<Idioma> idioma) {
    // Stored before the test below, which asks what language a start would take now. When that is
    // the one on screen, there is nothing to announce.
    GuardarIdiomaEscolhido(idioma);
    if (IdiomaInicial(std::nullopt) == IdiomaAtual()) return;
    MostrarMensagem(this,
                    QStringLiteral("O novo idioma vale a partir da próxima vez que o Tessivar for aberto.\n"
                                   "The new language takes effect the next time Tessivar starts."));
}

// The position is relative to the viewport, not to the list with its header, so it is the viewport
// that maps it to the screen.
void TfrmPrincipal::lstArquivosContextPopup(const QPoint& onde) {
    PopupMenu1->popup(lstArquivos->viewport()->mapToGlobal(onde));
}

void TfrmPrincipal::MostrarResultado(const QString& texto) {
    lblResultado->setText(texto);
}

// Goes through closeEvent, so leaving by the menu also asks during a copy and saves the layout.
void TfrmPrincipal::actSairExecute() {
    close();
}

// During a copy the window asks first; cancelled, the copy stops and the window closes once it
// has.
void TfrmPrincipal::closeEvent(QCloseEvent* evento) {
    if (copiando_) {
        evento->ignore();
        // Once the user has agreed, further attempts to close are dropped without a second
        // question. After a refusal the copy goes on and the next attempt asks again.
        if (!fecharAoConcluir_ &&
            Confirmar(this, tr("Cópia em andamento"),
                      tr("Uma cópia está em andamento. Deseja cancelá-la e fechar a janela?"))) {
            // Set before the cancelling, so that it is in place whenever the copy ends.
            fecharAoConcluir_ = true;
            CancelarCopia();
        }
        return;
    }
    // Saved on the way out that really closes; an attempt refused during a copy returns above and
    // stores nothing.
    GuardarDisposicao();
    EncerrarEmprestimo();
    QMainWindow::closeEvent(evento);
}

// Two are looked up by object name and the third is the PC area, itself a splitter. The names
// serve as keys for the saved states too: renaming one means changing it here, or the lookup gives
// null, and its stored state is no longer found.
QList<QSplitter*> TfrmPrincipal::Divisores() const {
    return {findChild<QSplitter*>(QStringLiteral("Splitter1")),
            findChild<QSplitter*>(QStringLiteral("Splitter2")), areaPc_};
}

// The splitters and the list's columns as the user left them in the last run.
void TfrmPrincipal::RestaurarDisposicao() {
    // A splitter with nothing stored keeps its default shares.
    for (QSplitter* d : Divisores())
        if (const QByteArray estado = EstadoDivisor(d->objectName()); !estado.isEmpty())
            d->restoreState(estado);
    const QList<int> larguras = LargurasColunas();
    // The last column is left as it is: of four widths stored, the first three are applied. The
    // bound on larguras allows a shorter list, and a width of 0 is skipped so that a column cannot
    // vanish.
    for (int c = 0; c < larguras.size() && c < lstArquivos->columnCount() - 1; ++c)
        if (larguras[c] > 0) lstArquivos->setColumnWidth(c, larguras[c]);
}

void TfrmPrincipal::GuardarDisposicao() {
    for (QSplitter* d : Divisores()) GuardarEstadoDivisor(d->objectName(), d->saveState());
    QList<int> larguras;
    for (int c = 0; c < lstArquivos->columnCount(); ++c) larguras << lstArquivos->columnWidth(c);
    GuardarLargurasColunas(larguras);
}

}  // namespace tessivar::ui
