/*
 * Turns a view into a drop target for copies and tells what a drag carries. TAlvoSoltura filters
 * the viewport's events: each enter, move and drop is put to the caller's test and then to
 * AceitarCopia, and a drop that passes both goes to the caller's handler. A drag from one of the
 * program's own lists is known by the class of its data object and the list it points to, not by
 * its bytes.
 */
#include "ui/Arrasto.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QFileInfo>
#include <QUrl>

namespace tessivar::ui {

namespace {

// Accepts the drag as a copy, when the source offers one.
bool AceitarCopia(QDropEvent& evento, bool aceita) {
    if (!aceita || !(evento.possibleActions() & Qt::CopyAction)) {
        evento.ignore();
        return false;
    }
    evento.setDropAction(Qt::CopyAction);
    evento.accept();
    return true;
}

}  // namespace

QString TArrastoLista::Formato() {
    return QStringLiteral("application/x-tessivar-lstarquivos");
}

TArrastoLista::TArrastoLista(const QWidget& lista) : lista_(&lista) {
    // The format has no bytes behind it: ArrastadoDe reads the list from the object itself.
    setData(Formato(), QByteArray());
}

bool ArrastadoDe(const QMimeData& dados, const QWidget& lista) {
    // The cast gives null for mime data of any other class, such as a drag from another program.
    const auto* arrasto = qobject_cast<const TArrastoLista*>(&dados);
    return arrasto && arrasto->Lista() == &lista;
}

QStringList ArquivosDoPc(const QMimeData& dados) {
    QStringList caminhos;
    for (const QUrl& url : dados.urls()) {
        if (!url.isLocalFile()) continue;
        const QFileInfo info(url.toLocalFile());
        // A path where nothing exists is left out, so the result can be shorter than the list of
        // URLs, or empty.
        if (info.isFile() || info.isDir()) caminhos << info.absoluteFilePath();
    }
    return caminhos;
}

// The view is the parent, so the filter lives as long as the view does.
TAlvoSoltura::TAlvoSoltura(QAbstractItemView& vista, Aceita aceita, Soltar soltar)
    : QObject(&vista), aceita_(std::move(aceita)), soltar_(std::move(soltar)) {
    vista.setAcceptDrops(true);
    vista.viewport()->setAcceptDrops(true);
    // The view's own handling (moving its items about) never sees these drags.
    vista.viewport()->installEventFilter(this);
}

bool TAlvoSoltura::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto& arrasto = static_cast<QDragMoveEvent&>(*evento);
            AceitarCopia(arrasto, aceita_(*arrasto.mimeData()));
            return true;
        }
        case QEvent::Drop: {
            auto& soltura = static_cast<QDropEvent&>(*evento);
            if (AceitarCopia(soltura, aceita_(*soltura.mimeData()))) soltar_(*soltura.mimeData());
            return true;
        }
        default:
            return QObject::eventFilter(objeto, evento);
    }
}

}  // namespace tessivar::ui
