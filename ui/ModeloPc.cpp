/*
 * Replaces the texts Qt would show for PC files with the window's own. TIconesPc names the kind of
 * an entry, while TModeloPc sits over a QFileSystemModel and rewrites its size and date columns,
 * leaving the rest to the base class. TraduzirDialogo puts both into a file dialog.
 */
#include "ui/ModeloPc.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>

#include "texto/Datas.h"
#include "texto/TextosTamanho.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

struct ModeloPc {
    Q_DECLARE_TR_FUNCTIONS(ModeloPc)
};

// QFileSystemModel's columns.
enum { kColunaTamanho = 1, kColunaData = 3 };

}  // namespace

QString TextoDataPc(const QDateTime& quando) {
    if (!quando.isValid()) return {};
    const QDate d = quando.date();
    const QTime t = quando.time();
    return TextoNucleo(TextoDataHora(
        CamposDataHora{d.year(), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                       static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute())}));
}

// The order matters: a root is also a folder, so it is tested first. isDir follows links, so a
// link to a folder counts as a folder, and only a link whose target is missing gets as far as the
// third test.
QString TIconesPc::type(const QFileInfo& info) const {
    if (info.isRoot()) return ModeloPc::tr("Unidade");
    if (info.isDir()) return ModeloPc::tr("Pasta");
    if (info.isSymLink() && !info.exists()) return ModeloPc::tr("Link quebrado");
    // A file: the description of its type, in the default locale's language.
    return QFileIconProvider::type(info);
}

QVariant TModeloPc::data(const QModelIndex& indice, int papel) const {
    const auto* modelo = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int coluna = indice.column();
    // A name too long for its column is read whole in its tip.
    if (papel == Qt::ToolTipRole && coluna == 0) return QSortFilterProxyModel::data(indice, Qt::DisplayRole);
    if (!modelo || papel != Qt::DisplayRole || (coluna != kColunaTamanho && coluna != kColunaData))
        return QSortFilterProxyModel::data(indice, papel);
    // The file model knows only its own indexes, so the proxy's index is mapped before the model
    // is asked about the file.
    const QModelIndex origem = mapToSource(indice);
    if (coluna == kColunaData) return TextoDataPc(modelo->lastModified(origem));
    if (modelo->isDir(origem)) return QString();
    return TextoNucleo(TextoTamanhoEntrada(modelo->size(origem)));
}

void TraduzirDialogo(QFileDialog& dialogo, TIconesPc& icones) {
    // The dialog keeps only a pointer to the provider, whereas the proxy below is its child and is
    // deleted with it.
    dialogo.setIconProvider(&icones);
    dialogo.setProxyModel(new TModeloPc(&dialogo));
}

}  // namespace tessivar::ui
