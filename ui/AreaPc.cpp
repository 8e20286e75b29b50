#include "ui/AreaPc.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace tessivar::ui {

namespace {

constexpr int kLarguraPastas = 185;

// Neither view follows changes on the PC by itself: a folder shows what it held when it was
// shown.
QFileSystemModel* Modelo(QObject* dono, QDir::Filters filtro) {
    auto* m = new QFileSystemModel(dono);
    m->setOption(QFileSystemModel::DontWatchForChanges);
    m->setReadOnly(true);
    m->setFilter(filtro);
    m->setRootPath(QDir::rootPath());
    return m;
}

}  // namespace

TAreaPc::TAreaPc(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("AreaPc"));
    setChildrenCollapsible(false);
    CriarPastas();
    CriarArquivos();
    setSizes({kLarguraPastas, 10000});
    setStretchFactor(1, 1);
    SelecionarPasta(QDir::homePath());
}

void TAreaPc::CriarPastas() {
    modeloPastas_ = Modelo(this, QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setModel(modeloPastas_);
    ShellTreeView1->setHeaderHidden(true);
    for (int c = 1; c < modeloPastas_->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ShellTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex&) { ShellTreeView1Change(atual); });
}

void TAreaPc::CriarArquivos() {
    modeloArquivos_ = Modelo(this, QDir::Files | QDir::NoDotAndDotDot);
    ShellListView1 = new QTreeView(this);
    ShellListView1->setObjectName(QStringLiteral("ShellListView1"));
    ShellListView1->setModel(modeloArquivos_);
    ShellListView1->setRootIsDecorated(false);
    ShellListView1->setItemsExpandable(false);
    ShellListView1->setSortingEnabled(false);
    ShellListView1->header()->setSectionsClickable(false);
    ShellListView1->setColumnWidth(0, 260);
    ShellListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShellListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modeloArquivos_->sort(0, Qt::AscendingOrder);
}

void TAreaPc::ShellTreeView1Change(const QModelIndex& atual) {
    const QString caminho = modeloPastas_->filePath(atual);
    if (caminho.isEmpty()) return;
    ShellListView1->setRootIndex(modeloArquivos_->setRootPath(caminho));
}

QString TAreaPc::PastaSelecionada() const {
    return modeloPastas_->filePath(ShellTreeView1->currentIndex());
}

void TAreaPc::SelecionarPasta(const QString& caminho) {
    const QModelIndex indice = modeloPastas_->index(caminho);
    if (!indice.isValid()) return;
    for (QModelIndex acima = indice.parent(); acima.isValid(); acima = acima.parent()) ShellTreeView1->expand(acima);
    ShellTreeView1->setCurrentIndex(indice);
    ShellTreeView1->scrollTo(indice);
}

}  // namespace tessivar::ui
