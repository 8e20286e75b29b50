/*
 * Shows the outcome of a disk check or of a repair in the same dialog. Each constructor turns its
 * report into a summary and a list of lines, and Montar builds the widgets from those. No repair
 * happens here: the button ends the dialog with kReparar, and the caller acts on that result.
 */
#include "ui/TfrmVerificacao.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checker/Reparo.h"
#include "checker/Verificador.h"
#include "texto/TextosVerificacao.h"
#include "ui/Estilo.h"
#include "ui/Textos.h"

namespace tessivar::ui {

TfrmVerificacao::TfrmVerificacao(const RelatorioVerificacao& relatorio, bool reparavel, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Verificar disco"));
    QStringList linhas;
    for (const Problema& p : relatorio.problemas) linhas << TextoNucleo(LinhaDoProblema(p));
    Montar(TextoNucleo(ResumoDaVerificacao(relatorio)), linhas, reparavel);
}

TfrmVerificacao::TfrmVerificacao(const RelatorioReparo& reparo, const QString& disco, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Reparar disco"));
    QStringList linhas;
    for (const LinhaReparo& l : reparo.linhas) linhas << TextoNucleo(LinhaDoReparo(l));
    QString resumo = tr("Depois do reparo: %1").arg(TextoNucleo(ResumoDaVerificacao(reparo.depois)));
    // An empty undo path means there is nothing to undo with, so the command is left out. Disk and
    // path go into one arg call, so a %2 inside the disk's name is not taken for a placeholder.
    if (!reparo.desfazer.empty())
        resumo += QLatin1Char('\n') + tr("Para desfazer o reparo: tessivar-cli undo %1 %2")
                                          .arg(disco, QFile::decodeName(reparo.desfazer.c_str()));
    Montar(resumo, linhas, false);
}

void TfrmVerificacao::Montar(const QString& texto, const QStringList& linhas, bool reparavel) {
    setObjectName(QStringLiteral("TfrmVerificacao"));
    setFont(FonteJanela());
    auto* resumo = new QLabel(texto, this);
    resumo->setObjectName(QStringLiteral("lblResumo"));
    resumo->setWordWrap(true);
    // Lets the user copy the undo command out of the summary.
    resumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* problemas = new QPlainTextEdit(this);
    problemas->setObjectName(QStringLiteral("memProblemas"));
    problemas->setReadOnly(true);
    problemas->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (const QString& l : linhas) problemas->appendPlainText(l);
    // With no lines the summary stands alone, and the dialog opens at the smaller size chosen
    // below.
    problemas->setVisible(!linhas.empty());
    auto* botoes = new QDialogButtonBox(this);
    if (reparavel) {
        QPushButton* reparar = botoes->addButton(tr("Reparar"), QDialogButtonBox::ActionRole);
        reparar->setObjectName(QStringLiteral("btnReparar"));
        // An ActionRole button triggers neither accepted nor rejected, so it ends the dialog
        // itself. kReparar is 2, which keeps it apart from Rejected (0) and Accepted (1).
        connect(reparar, &QPushButton::clicked, this, [this] { done(kReparar); });
    }
    QPushButton* fechar = botoes->addButton(tr("Fechar"), QDialogButtonBox::AcceptRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(resumo);
    coluna->addWidget(problemas, 1);
    coluna->addWidget(botoes);
    resize(linhas.empty() ? QSize(420, 120) : QSize(760, 420));
}

}  // namespace tessivar::ui
