#include "ui/AreaPc.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include "ui/ModeloPc.h"

namespace tessivar::ui {

namespace {

// The models follow the PC's file system: what another program (or a copy out) makes or removes
// in a folder shown appears there.
QFileSystemModel* Modelo(QObject* dono, QDir::Filters filtro, TIconesPc& icones) {
    auto* m = new QFileSystemModel(dono);
    m->setIconProvider(&icones);
    m->setReadOnly(true);
    m->setFilter(filtro);
    m->setRootPath(QDir::rootPath());
    return m;
}

}  // namespace

// The file list's model keeps the folders (a model that drops them loses the folder it shows as
// soon as the listing of that folder's parent arrives); this filter hides them, all but the
// folder shown and those above it.
class TAreaPc::FiltroArquivos : public TModeloPc {
  public:
    using TModeloPc::TModeloPc;

    void DefinirPasta(const QString& caminho) {
        pasta_ = caminho;
        // Rows already judged keep their old verdict until this call; without it the newly chosen
        // folder could stay hidden.
        invalidateFilter();
    }

    // The titles in the PS2 list's words.
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
        static const char* const kTitulos[] = {QT_TRANSLATE_NOOP("tessivar::ui::TAreaPc", "Arquivo"),
                                               QT_TRANSLATE_NOOP("tessivar::ui::TAreaPc", "Tamanho"),
                                               QT_TRANSLATE_NOOP("tessivar::ui::TAreaPc", "Tipo"),
                                               QT_TRANSLATE_NOOP("tessivar::ui::TAreaPc", "Modificação")};
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < 4)
            return TAreaPc::tr(kTitulos[secao]);
        return TModeloPc::headerData(secao, orientacao, papel);
    }

  protected:
    // Files always pass; a folder passes only on the way to pasta_. With "/home/docs/img" shown,
    // "/home" and "/home/docs" pass, but "/home/doc" does not, because of the slash added before
    // comparing. The root is tested apart, since "/" plus a slash would match no ordinary path.
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override {
        const auto* modelo = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex i = modelo->index(linha, 0, pai);
        if (!modelo->isDir(i)) return true;
        const QString caminho = modelo->filePath(i);
        return caminho == pasta_ || caminho == QDir::rootPath() ||
               pasta_.startsWith(caminho + QLatin1Char('/'));
    }

  private:
    QString pasta_;
};

TAreaPc::TAreaPc(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), icones_(std::make_unique<TIconesPc>()), rolagem_(new QTimer(this)) {
    setObjectName(QStringLiteral("AreaPc"));
    setChildrenCollapsible(false);
    CriarPastas();
    CriarArquivos();
    // The folders a quarter of the width, kept so as the area is resized.
    setStretchFactor(0, 1);
    setStretchFactor(1, 3);
    setSizes({1000, 3000});
    SelecionarPasta(QDir::homePath());
}

// The file models use the icon provider as long as they live: they go first (a model replaced
// by AtualizarArquivos may still wait for its deletion).
TAreaPc::~TAreaPc() {
    qDeleteAll(findChildren<QFileSystemModel*>(Qt::FindDirectChildrenOnly));
}

void TAreaPc::CriarPastas() {
    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ShellTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long name widens the column (the tree scrolls sideways) rather than being cut.
    ShellTreeView1->header()->setStretchLastSection(false);
    // Folders and files of the PC may be dragged onto the PS2 file list.
    ShellTreeView1->setDragEnabled(true);
    rolagem_->setSingleShot(true);
    rolagem_->setInterval(50);
    connect(rolagem_, &QTimer::timeout, this, [this] {
        ShellTreeView1->scrollTo(ShellTreeView1->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    ShellTreeView1->viewport()->installEventFilter(this);
    ShellTreeView1->verticalScrollBar()->installEventFilter(this);
    ShellTreeView1->installEventFilter(this);
    LigarPastas(Modelo(this, QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot, *icones_));
}

// The tree shows `modelo`; choosing a folder in it (by the mouse or the keys) lists its files.
void TAreaPc::LigarPastas(QFileSystemModel* modelo) {
    modeloPastas_ = modelo;
    ShellTreeView1->setModel(modelo);
    for (int c = 1; c < modelo->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    ShellTreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex&) { ShellTreeView1Change(atual); });
    SeguirSelecionada();
}

// The folders above a folder the program selected arrive listing after listing and push it down:
// the tree keeps it in view as rows come in, until the user takes the tree in hand.
void TAreaPc::SeguirSelecionada() {
    const auto mudou = [this] {
        if (seguir_ && isVisible()) rolagem_->start();
    };
    connect(modeloPastas_, &QAbstractItemModel::rowsInserted, this, mudou);
    connect(modeloPastas_, &QAbstractItemModel::layoutChanged, this, mudou);
}

bool TAreaPc::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            seguir_ = false;
            break;
        default:
            break;
    }
    // The filter only takes note: the event goes on through the base class, so clicks and keys
    // still work in the tree.
    return QSplitter::eventFilter(objeto, evento);
}

void TAreaPc::showEvent(QShowEvent* evento) {
    QSplitter::showEvent(evento);
    if (seguir_) rolagem_->start();
}

void TAreaPc::CriarArquivos() {
    modeloArquivos_ = Modelo(this, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot, *icones_);
    filtro_ = new FiltroArquivos(this);
    filtro_->setSourceModel(modeloArquivos_);
    ShellListView1 = new QTreeView(this);
    ShellListView1->setObjectName(QStringLiteral("ShellListView1"));
    ShellListView1->setModel(filtro_);
    ShellListView1->setRootIsDecorated(false);
    ShellListView1->setItemsExpandable(false);
    ShellListView1->setSortingEnabled(false);
    ShellListView1->header()->setSectionsClickable(false);
    ShellListView1->setColumnWidth(0, 260);
    ShellListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShellListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellListView1->setDragEnabled(true);
    modeloArquivos_->sort(0, Qt::AscendingOrder);
}

void TAreaPc::ShellTreeView1Change(const QModelIndex& atual) {
    const QString caminho = modeloPastas_->filePath(atual);
    // An invalid index has an empty path; the list then keeps the folder it shows.
    if (caminho.isEmpty()) return;
    // The filter must let the folder through before its index is mapped: mapFromSource gives an
    // invalid index for a hidden row, and the list would fall back to the top of the model.
    filtro_->DefinirPasta(caminho);
    ShellListView1->setRootIndex(filtro_->mapFromSource(modeloArquivos_->setRootPath(caminho)));
}

void TAreaPc::Atualizar() {
    const QString pasta = PastaSelecionada();
    QFileSystemModel* antigo = modeloPastas_;
    LigarPastas(Modelo(this, QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot, *icones_));
    antigo->deleteLater();
    SelecionarPasta(pasta.isEmpty() || !QFileInfo(pasta).isDir() ? QDir::homePath() : pasta);
    AtualizarArquivos();
}

void TAreaPc::AtualizarArquivos() {
    const QString pasta = PastaDosArquivos();
    // The model reads a folder once: a new one reads it as it is now.
    QFileSystemModel* antigo = modeloArquivos_;
    modeloArquivos_ = Modelo(this, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot, *icones_);
    modeloArquivos_->sort(0, Qt::AscendingOrder);
    filtro_->setSourceModel(modeloArquivos_);
    filtro_->DefinirPasta(pasta);
    ShellListView1->setRootIndex(filtro_->mapFromSource(modeloArquivos_->setRootPath(pasta)));
    antigo->deleteLater();
}

QStringList TAreaPc::ArquivosSelecionados() const {
    QStringList caminhos;
    // selectedRows gives one index per row, in column 0, so a file appears once and not once per
    // column.
    for (const QModelIndex& i : ShellListView1->selectionModel()->selectedRows())
        caminhos << modeloArquivos_->filePath(filtro_->mapToSource(i));
    return caminhos;
}

bool TAreaPc::PastaLocal(const QString& caminho) {
    // Relative paths are refused, since their meaning would depend on the process's current
    // directory.
    return !caminho.isEmpty() && QDir::isAbsolutePath(caminho) && QFileInfo(caminho).isDir();
}

QString TAreaPc::PastaSelecionada() const {
    return modeloPastas_->filePath(ShellTreeView1->currentIndex());
}

QString TAreaPc::PastaDosArquivos() const {
    return modeloArquivos_->filePath(filtro_->mapToSource(ShellListView1->rootIndex()));
}

void TAreaPc::SelecionarPasta(const QString& caminho) {
    const QModelIndex indice = modeloPastas_->index(caminho);
    // A path the model cannot find leaves the selection and the scrolling as they were.
    if (!indice.isValid()) return;
    // Opens the folders above, from the nearest up to the top; the selected folder itself is not
    // expanded.
    for (QModelIndex acima = indice.parent(); acima.isValid(); acima = acima.parent())
        ShellTreeView1->expand(acima);
    ShellTreeView1->setCurrentIndex(indice);
    ShellTreeView1->scrollTo(indice, QAbstractItemView::PositionAtCenter);
    // Turns following back on, even if the user had scrolled earlier, because rows still to come
    // may push the folder out of view.
    seguir_ = true;
}

}  // namespace tessivar::ui
