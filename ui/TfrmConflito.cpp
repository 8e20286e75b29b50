#include "ui/TfrmConflito.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Estilo.h"
#include "ui/Textos.h"

namespace tessivar::ui {

TfrmConflito::TfrmConflito(const QString& caminho, const QString& particao, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmConflito"));
    setWindowTitle(tr("Nome já existente"));
    setFont(FonteJanela());
    auto* pergunta = new QLabel(
        tr("Já existe %1 em %2.\nO que deseja fazer com o arquivo novo?").arg(caminho, particao), this);
    pergunta->setObjectName(QStringLiteral("lblPergunta"));
    pergunta->setTextFormat(Qt::PlainText);
    pergunta->setWordWrap(true);
    chkTodos = new QCheckBox(tr("Aplicar a todos"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkTodos);
    botoes->addStretch(1);
    botoes->addWidget(Botao("btnSubstituir", tr("Substituir"), Existente::Substituir));
    QPushButton* ambos = Botao("btnManterOsDois", tr("Manter os dois"), Existente::ManterOsDois);
    botoes->addWidget(ambos);
    botoes->addWidget(Botao("btnPular", tr("Pular"), Existente::Pular));
    ambos->setDefault(true);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(pergunta);
    coluna->addLayout(botoes);
}

QPushButton* TfrmConflito::Botao(const char* nome, const QString& texto, Existente escolha) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, escolha] {
        escolha_ = escolha;
        accept();
    });
    return b;
}

bool TfrmConflito::ParaTodos() const {
    return chkTodos->isChecked();
}

Existente PerguntaConflitos::Perguntar(const std::string& caminho, const std::string& particao) {
    if (todos_) return *todos_;
    TfrmConflito pergunta(NomeDoDisco(caminho), NomeDoDisco(particao), dono_);
    pergunta.exec();
    const Existente escolha = pergunta.result() == QDialog::Accepted ? pergunta.Escolha() : Existente::Pular;
    if (pergunta.ParaTodos()) todos_ = escolha;
    return escolha;
}

}  // namespace tessivar::ui
