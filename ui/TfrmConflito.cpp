/*
 * Asks what to do with a name that is already taken and remembers an answer meant for the rest.
 * The LadoDo functions word the two entries, PerguntaConflitos::Perguntar shows them in a
 * TfrmConflito and reads the choice and the check box after it closes. The remembered answer lives
 * in the PerguntaConflitos object, so one object must serve a whole command and a new command
 * needs a new one.
 */
#include "ui/TfrmConflito.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pfs/particao/TEntrada.h"
#include "texto/Datas.h"
#include "texto/TextosNucleo.h"
#include "texto/TextosTamanho.h"
#include "ui/Estilo.h"
#include "ui/ModeloPc.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

// Plain text, because the labels carry names from outside: QLabel would otherwise take one such as
// "<b>x</b>" for markup and hide part of it.
QLabel* Rotulo(QWidget* dono, const char* nome, const QString& texto) {
    auto* r = new QLabel(texto, dono);
    r->setObjectName(QString::fromLatin1(nome));
    r->setTextFormat(Qt::PlainText);
    return r;
}

}  // namespace

LadoConflito LadoDoDisco(const TEntrada& entrada, const QString& onde) {
    return {onde, entrada.Tipo == TipoEntrada::Pasta ? QString() : TextoNucleo(TextoTamanho(entrada)),
            TextoNucleo(TextoDataHora(entrada.Modificacao))};
}

LadoConflito LadoDoPc(const QFileInfo& arquivo, const QString& onde) {
    return {onde, arquivo.isDir() ? QString() : TextoNucleo(TextoTamanhoEntrada(arquivo.size())),
            TextoDataPc(arquivo.lastModified())};
}

// The date comes as seconds since the start of 1970 and is turned into local time.
LadoConflito LadoDoPc(const ExistenteNoPc& existente, const QString& onde) {
    return {
        onde,
        existente.pasta ? QString() : TextoNucleo(TextoTamanhoEntrada(static_cast<int64_t>(existente.bytes))),
        TextoDataPc(QDateTime::fromSecsSinceEpoch(existente.modificacao))};
}

TfrmConflito::TfrmConflito(const QString& pergunta, const LadoConflito& existente, const LadoConflito& novo,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmConflito"));
    setWindowTitle(tr("Nome já existente"));
    setFont(FonteJanela());
    auto* lblPergunta = Rotulo(this, "lblPergunta", pergunta);
    lblPergunta->setWordWrap(true);

    // Row 0 holds the column titles, row 1 the existing entry and row 2 the new one; the corner
    // above the row labels stays empty.
    auto* lados = new QGridLayout;
    lados->addWidget(Rotulo(this, "lblTituloTamanho", tr("Tamanho")), 0, 1);
    lados->addWidget(Rotulo(this, "lblTituloData", tr("Modificação")), 0, 2);
    lados->addWidget(Rotulo(this, "lblExistente", tr("Existente (%1):").arg(existente.onde)), 1, 0);
    lados->addWidget(Rotulo(this, "lblTamanhoExistente", existente.tamanho), 1, 1, Qt::AlignRight);
    lados->addWidget(Rotulo(this, "lblDataExistente", existente.modificacao), 1, 2);
    lados->addWidget(Rotulo(this, "lblNovo", tr("Novo (%1):").arg(novo.onde)), 2, 0);
    lados->addWidget(Rotulo(this, "lblTamanhoNovo", novo.tamanho), 2, 1, Qt::AlignRight);
    lados->addWidget(Rotulo(this, "lblDataNovo", novo.modificacao), 2, 2);
    lados->setHorizontalSpacing(16);

    chkTodos = new QCheckBox(tr("Aplicar a todos"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkTodos);
    botoes->addStretch(1);
    botoes->addWidget(Botao("btnSubstituir", tr("Substituir"), Existente::Substituir));
    botoes->addWidget(Botao("btnManterOsDois", tr("Manter os dois"), Existente::ManterOsDois));
    QPushButton* pular = Botao("btnPular", tr("Pular"), Existente::Pular);
    botoes->addWidget(pular);
    pular->setDefault(true);
    pular->setFocus();
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(lblPergunta);
    coluna->addLayout(lados);
    coluna->addLayout(botoes);
}

QPushButton* TfrmConflito::Botao(const char* nome, const QString& texto, Existente escolha) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // A push button in a dialog becomes the default one when it gets the focus, unless this is
    // off. Off here, "Pular" stays the default wherever the focus goes.
    b->setAutoDefault(false);
    // The three buttons all accept the dialog and differ in escolha_ alone; it is set first, so
    // that it is in place when exec returns.
    connect(b, &QPushButton::clicked, this, [this, escolha] {
        escolha_ = escolha;
        accept();
    });
    return b;
}

bool TfrmConflito::ParaTodos() const {
    return chkTodos->isChecked();
}

// Once an answer for all is stored it is returned without a dialog.
Existente PerguntaConflitos::Perguntar(const QString& pergunta, const LadoConflito& existente,
                                       const LadoConflito& novo) {
    if (todos_) return *todos_;
    TfrmConflito dialogo(pergunta, existente, novo, dono_);
    dialogo.exec();
    // A dialog closed without one of the buttons is rejected and counts as Pular. The check box is
    // read in that case too: ticked and then closed with Escape, it skips the remaining conflicts
    // of the command.
    const Existente escolha = dialogo.result() == QDialog::Accepted ? dialogo.Escolha() : Existente::Pular;
    if (dialogo.ParaTodos()) todos_ = escolha;
    return escolha;
}

}  // namespace tessivar::ui
