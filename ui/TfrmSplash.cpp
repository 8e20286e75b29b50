/*
 * Shows the disclaimer in two language tabs and holds the user there until an answer is given.
 * Button1Click reads the radio buttons: No sets recusou_ and ends the dialog as Rejected, while
 * Yes sets concordou_ and closes through closeEvent, which ends it as Accepted. Until concordou_
 * is set, closeEvent and reject both refuse, so Escape and the close box do nothing. The strip
 * below the tabs is shared, and its captions follow the tab shown.
 */
#include "ui/TfrmSplash.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "texto/Idioma.h"
#include "ui/Estilo.h"
#include "ui/TAplicacao.h"
#include "ui/TextosSplash.h"

namespace tessivar::ui {

namespace {

constexpr int kLargura = 594, kAltura = 515, kAlturaPanel = 48, kAlturaMemo = 425, kAlturaLinha = 22;

// Captions of the strip's controls after a change of tab, for the tab shown.
struct LegendasAba {
    const char16_t* botao;
    const char16_t* sim;
    const char16_t* nao;
};
// Indexed by tab number, so the rows must stay in the order of the addTab calls: 0 Portuguese, 1
// English.
constexpr LegendasAba kLegendas[] = {
    {u"Continuar", u"SIM, estou de acordo", u"NÃO, não estou de acordo"},
    {u"Continue", u"YES, I agree", u"NO, I Disagree"},
};

// Sets both roles, so the colour holds whichever of them the style draws the caption with.
void PintarTexto(QWidget& w, const QColor& cor) {
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    w.setPalette(p);
}

// Every line its own centred paragraph, so the text reads back line for line; lines as high as
// those of the design font, so the whole text shows without scrolling.
void PreencherMemo(QTextEdit& memo, const QStringList& linhas) {
    memo.document()->setDocumentMargin(2);
    // The text has to be in place before the format is merged, because the merge reaches only the
    // paragraphs that exist then.
    memo.setPlainText(linhas.join(QLatin1Char('\n')));
    QTextCursor c(memo.document());
    c.select(QTextCursor::Document);
    QTextBlockFormat formato;
    formato.setAlignment(Qt::AlignHCenter);
    formato.setLineHeight(kAlturaLinha, QTextBlockFormat::FixedHeight);
    c.mergeBlockFormat(formato);
}

}  // namespace

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmSplash"));
    setWindowTitle(QStringLiteral(":: Tessivar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(FonteSplash());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(CriarAba(Memo1, TextoPortugues(), 584, "Memo1"), QStringLiteral("Português"));
    PageControl1->addTab(CriarAba(Memo2, TextoIngles(), 593, "Memo2"), QStringLiteral("English"));
    PageControl1->widget(0)->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->widget(1)->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->setCurrentIndex(0);
    // Connected only now because the first addTab already changes the current tab, and the slot
    // writes to buttons that CriarPanel1 creates further down; an earlier connection would use
    // null pointers. The switch to English at the end of the constructor does go through the slot
    // and so changes the captions.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmSplash::PageControl1Change);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1, 1);
    QWidget* panel = CriarPanel1();
    layout->addWidget(panel);
    // The designed width, or more when the strip's captions in this font need it.
    setFixedSize(std::max(kLargura, LarguraDoPanel(*panel)), kAltura);
    // The texts of both languages are the window's own; one who reads English starts on its tab.
    if (IdiomaAtual() == Idioma::Ingles) PageControl1->setCurrentIndex(1);
}

// Builds one page and hands its editor back through memo, which is the member Memo1 or Memo2. The
// page is made without a parent; addTab takes it over. The editor is placed by fixed geometry, not
// by a layout, so it does not follow changes of the page's size.
QWidget* TfrmSplash::CriarAba(QTextEdit*& memo, const QStringList& linhas, int largura, const char* nome) {
    auto* aba = new QWidget;
    memo = new QTextEdit(aba);
    memo->setObjectName(QString::fromLatin1(nome));
    memo->setReadOnly(true);
    memo->setGeometry(0, 0, largura, kAlturaMemo);
    memo->setFont(FonteSplash());
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, kMarrom);
    memo->setPalette(p);
    PreencherMemo(*memo, linhas);
    return aba;
}

QWidget* TfrmSplash::CriarPanel1() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(kAlturaPanel);
    rdSim = new QRadioButton(QStringLiteral("SIM, Estou de acordo"), panel);
    rdSim->setObjectName(QStringLiteral("rdSim"));
    PintarTexto(*rdSim, kVerde);
    Button1 = new QPushButton(QStringLiteral("Continuar"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Keeps Enter from pressing the button from elsewhere in the dialog.
    Button1->setAutoDefault(false);
    rdNao = new QRadioButton(QStringLiteral("Não, não estou de acordo"), panel);
    rdNao->setObjectName(QStringLiteral("rdNao"));
    PintarTexto(*rdNao, kVermelho);
    // Makes the two answers exclude each other. Neither starts checked, and Button1Click does
    // nothing until one is.
    auto* grupo = new QButtonGroup(panel);
    grupo->addButton(rdSim);
    grupo->addButton(rdNao);
    connect(Button1, &QPushButton::clicked, this, &TfrmSplash::Button1Click);

    auto* linha = new QHBoxLayout(panel);
    linha->setContentsMargins(8, 0, 8, 0);
    linha->addWidget(rdSim);
    linha->addStretch(1);
    linha->addWidget(Button1);
    linha->addStretch(1);
    linha->addWidget(rdNao);
    return panel;
}

// The width the strip needs to show the captions of either tab whole.
int TfrmSplash::LarguraDoPanel(const QWidget& panel) {
    // Measuring puts each tab's captions into the real controls, so the present ones are kept here
    // and put back at the end. They count in the width too: the opening No caption is written
    // differently from the one in kLegendas.
    const QString sim = rdSim->text(), botao = Button1->text(), nao = rdNao->text();
    int largura = panel.minimumSizeHint().width();
    for (const LegendasAba& l : kLegendas) {
        rdSim->setText(QString::fromUtf16(l.sim));
        Button1->setText(QString::fromUtf16(l.botao));
        rdNao->setText(QString::fromUtf16(l.nao));
        largura = std::max(largura, panel.minimumSizeHint().width());
    }
    rdSim->setText(sim);
    Button1->setText(botao);
    rdNao->setText(nao);
    return largura;
}

void TfrmSplash::PageControl1Change(int aba) {
    // QTabWidget reports -1 when no tab is current, and a tab without a row in kLegendas has no
    // captions to show.
    if (aba < 0 || aba >= static_cast<int>(std::size(kLegendas))) return;
    const LegendasAba& l = kLegendas[aba];
    Button1->setText(QString::fromUtf16(l.botao));
    rdSim->setText(QString::fromUtf16(l.sim));
    rdNao->setText(QString::fromUtf16(l.nao));
}

void TfrmSplash::Button1Click() {
    if (rdNao->isChecked()) {
        // The program ends here: the modal wait ends without the agreement.
        recusou_ = true;
        // Calls done directly because reject() is overridden here and would do nothing without the
        // agreement.
        QDialog::done(QDialog::Rejected);
    } else if (rdSim->isChecked()) {
        // Must be set before close(), whose closeEvent would otherwise ignore the request.
        concordou_ = true;
        close();
    }
}

// Without the agreement the event is ignored and the window stays. With it, done records Accepted
// as the result that a modal wait returns.
void TfrmSplash::closeEvent(QCloseEvent* evento) {
    if (!concordou_) {
        evento->ignore();
        return;
    }
    QDialog::done(QDialog::Accepted);
    evento->accept();
}

void TfrmSplash::reject() {
    if (concordou_) QDialog::done(QDialog::Accepted);
}

}  // namespace tessivar::ui
