/*
 * Turns the counts of one copy command into labels and a bar. Iniciar resets counts, clock and
 * cancel flag and shows the dialog; the caller then updates the counts through Contagem() and
 * calls Mostrar to redraw them. A cancel only raises a flag and a signal: the dialog stays up
 * until whoever runs the copy calls Concluir.
 */
#include "ui/TfrmProgresso.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "texto/TextosTamanho.h"
#include "ui/Estilo.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

QLabel* Rotulo(QWidget* dono, const char* nome) {
    auto* r = new QLabel(dono);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

QString Tamanho(uint64_t bytes) {
    return TextoNucleo(TextoTamanhoEntrada(static_cast<int64_t>(bytes)));
}

}  // namespace

TfrmProgresso::TfrmProgresso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProgresso"));
    setFont(FonteJanela());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    lblArquivo = Rotulo(this, "lblArquivo");
    // File names come from outside, and one holding something like <b> would otherwise be taken by
    // the label for rich text.
    lblArquivo->setTextFormat(Qt::PlainText);
    lblArquivo->setMinimumWidth(360);
    lblArquivos = Rotulo(this, "lblArquivos");
    lblBytes = Rotulo(this, "lblBytes");
    lblVelocidade = Rotulo(this, "lblVelocidade");
    lblRestante = Rotulo(this, "lblRestante");
    barTotal = new QProgressBar(this);
    barTotal->setObjectName(QStringLiteral("barTotal"));
    barTotal->setRange(0, kEscala);
    btnCancelar = new QPushButton(tr("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmProgresso::Cancelar);

    auto* grade = new QGridLayout(this);
    grade->addWidget(lblArquivo, 0, 0, 1, 2);
    grade->addWidget(barTotal, 1, 0, 1, 2);
    grade->addWidget(lblArquivos, 2, 0);
    grade->addWidget(lblBytes, 2, 1, Qt::AlignRight);
    grade->addWidget(lblVelocidade, 3, 0);
    grade->addWidget(lblRestante, 3, 1, Qt::AlignRight);
    grade->addWidget(btnCancelar, 4, 1, Qt::AlignRight);
}

void TfrmProgresso::Iniciar(const QString& titulo, uint64_t arquivos, uint64_t bytes) {
    setWindowTitle(titulo);
    contagem_.Iniciar(arquivos, bytes);
    cancelado_ = false;
    btnCancelar->setEnabled(true);
    relogio_.start();
    Mostrar();
    show();
}

void TfrmProgresso::Mostrar() {
    const ContagemCopia& c = contagem_;
    lblArquivo->setText(tr("Arquivo: %1").arg(NomeDoDisco(c.Atual())));
    lblArquivos->setText(tr("Arquivos: %1 de %2").arg(c.ArquivosFeitos()).arg(c.ArquivosTotal()));
    lblBytes->setText(tr("%1 de %2").arg(Tamanho(c.BytesFeitos()), Tamanho(c.BytesTotal())));
    const double segundos = static_cast<double>(relogio_.elapsed()) / 1000.0;
    // Speed and time left may both be without a value, and a dash then stands in their place.
    const auto velocidade = c.Velocidade(segundos);
    const auto restante = c.Restante(segundos);
    lblVelocidade->setText(tr("Velocidade: %1")
                               .arg(velocidade ? tr("%1/s").arg(Tamanho(static_cast<uint64_t>(*velocidade)))
                                               : QStringLiteral("—")));
    lblRestante->setText(
        tr("Tempo restante: %1")
            .arg(restante ? QString::fromStdString(TextoDuracao(*restante)) : QStringLiteral("—")));
    barTotal->setValue(Milesimos());
    Q_EMIT Mostrado();
}

int TfrmProgresso::Milesimos() const {
    // Multiplies before dividing, since integer division first would give 0 until the end: 300 of
    // 1200 bytes is 300 * 1000 / 1200 = 250. A total of zero, as when every file is empty, gives 0
    // instead of a division by zero.
    const uint64_t total = contagem_.BytesTotal();
    return total == 0 ? 0 : static_cast<int>(contagem_.BytesFeitos() * kEscala / total);
}

void TfrmProgresso::Concluir() {
    Mostrar();
    hide();
}

// Escape and the close box both arrive here. The base reject is not called, so the dialog remains
// visible while the copy winds down.
void TfrmProgresso::reject() {
    Cancelar();
}

void TfrmProgresso::Cancelar() {
    // Further requests are dropped, so PedidoCancelamento goes out once per command; Iniciar arms
    // it again.
    if (cancelado_) return;
    cancelado_ = true;
    btnCancelar->setEnabled(false);
    lblRestante->setText(tr("Cancelando..."));
    Q_EMIT PedidoCancelamento();
}

}  // namespace tessivar::ui
