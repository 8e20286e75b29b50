// The main window's keyboard focus: the panes in reading order for Tab, the pane that has the
// focus marked, and the focus given back to the pane that had it whenever a dialog closes.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "ui/AreaPc.h"
#include "ui/ListaArquivos.h"
#include "ui/TfrmPrincipal.h"

namespace tessivar::ui {

namespace {

// The selection of a pane without the focus is drawn in a muted colour, so that the pane the
// keys act on is the one whose selection stands out.
QPalette PaletaSemFoco(const QWidget& painel) {
    QPalette p = QApplication::palette(&painel);
    const QColor destaque = p.color(QPalette::Active, QPalette::Highlight);
    const QColor fundo = p.color(QPalette::Active, QPalette::Base);
    const QColor apagado = QColor::fromRgbF(0.35f * destaque.redF() + 0.65f * fundo.redF(),
                                            0.35f * destaque.greenF() + 0.65f * fundo.greenF(),
                                            0.35f * destaque.blueF() + 0.65f * fundo.blueF());
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, apagado);
        p.setColor(g, QPalette::HighlightedText, p.color(g, QPalette::Text));
    }
    return p;
}

// A focus that leaves for a menu or another window (a dialog) keeps its pane the active one.
bool SaiDaJanela(const QFocusEvent& e) {
    return e.reason() == Qt::PopupFocusReason || e.reason() == Qt::ActiveWindowFocusReason;
}

}  // namespace

// Marks a pane while it has the focus and tells the window which pane is the active one.
class TfrmPrincipal::MarcaPainel : public QObject {
  public:
    MarcaPainel(TfrmPrincipal& janela, QAbstractItemView& painel) : QObject(&painel), janela_(janela) {
        painel.setPalette(PaletaSemFoco(painel));
        painel.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* painel = static_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::FocusIn) {
            painel->setPalette(QPalette());
            janela_.painelAtivo_ = painel;
        } else if (evento->type() == QEvent::FocusOut && !SaiDaJanela(*static_cast<QFocusEvent*>(evento))) {
            painel->setPalette(PaletaSemFoco(*painel));
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    TfrmPrincipal& janela_;
};

// Sees every dialog of the window close (a message box, a file dialog, one of the window's own,
// answered or not), and has the focus given back once it is gone.
class TfrmPrincipal::VigiaDialogos : public QObject {
  public:
    explicit VigiaDialogos(TfrmPrincipal& janela) : QObject(&janela), janela_(janela) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Hide && objeto->isWidgetType()) {
            const auto* dialogo = qobject_cast<const QDialog*>(objeto);
            if (dialogo && dialogo->isWindow() && janela_.DialogoDestaJanela(*dialogo))
                QTimer::singleShot(0, &janela_, &TfrmPrincipal::DevolverFoco);
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    TfrmPrincipal& janela_;
};

QList<QAbstractItemView*> TfrmPrincipal::Paineis() const {
    return {treeParticao, lstArquivos, areaPc_->Pastas(), areaPc_->Arquivos()};
}

void TfrmPrincipal::LigarFoco() {
    // Tab goes round the drive list and the four panes, as they are read: left to right, top to
    // bottom.
    QWidget* anterior = cmbDiscos;
    for (QAbstractItemView* painel : Paineis()) {
        painel->setTabKeyNavigation(false);
        painel->setFocusPolicy(Qt::StrongFocus);
        new MarcaPainel(*this, *painel);
        setTabOrder(anterior, painel);
        anterior = painel;
    }
    painelAtivo_ = lstArquivos;
    new VigiaDialogos(*this);
}

bool TfrmPrincipal::DialogoDestaJanela(const QWidget& dialogo) const {
    for (const QWidget* w = dialogo.parentWidget(); w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

void TfrmPrincipal::DevolverFoco() {
    if (QApplication::activeModalWidget() || !isVisible()) return;
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco->window() == this && foco->isEnabled()) return;
    activateWindow();
    QWidget* alvo = painelAtivo_ && painelAtivo_->isEnabled() ? painelAtivo_.data() : lstArquivos;
    alvo->setFocus(Qt::OtherFocusReason);
}

}  // namespace tessivar::ui
