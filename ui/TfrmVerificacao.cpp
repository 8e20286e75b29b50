#include "ui/TfrmVerificacao.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checker/Verificador.h"
#include "texto/TextosVerificacao.h"
#include "ui/Estilo.h"
#include "ui/Textos.h"

namespace tessivar::ui {

TfrmVerificacao::TfrmVerificacao(const RelatorioVerificacao& relatorio, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmVerificacao"));
    setWindowTitle(tr("Verificar disco"));
    setFont(FonteJanela());
    auto* resumo = new QLabel(TextoNucleo(ResumoDaVerificacao(relatorio)), this);
    resumo->setObjectName(QStringLiteral("lblResumo"));
    resumo->setWordWrap(true);
    auto* problemas = new QPlainTextEdit(this);
    problemas->setObjectName(QStringLiteral("memProblemas"));
    problemas->setReadOnly(true);
    problemas->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (const Problema& p : relatorio.problemas) problemas->appendPlainText(TextoNucleo(LinhaDoProblema(p)));
    problemas->setVisible(!relatorio.problemas.empty());
    auto* botoes = new QDialogButtonBox(this);
    QPushButton* fechar = botoes->addButton(tr("Fechar"), QDialogButtonBox::AcceptRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(resumo);
    coluna->addWidget(problemas, 1);
    coluna->addWidget(botoes);
    resize(relatorio.problemas.empty() ? QSize(420, 120) : QSize(760, 420));
}

}  // namespace tessivar::ui
