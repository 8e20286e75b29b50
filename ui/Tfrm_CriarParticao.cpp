#include "ui/Tfrm_CriarParticao.h"

#include <algorithm>
#include <cstdint>

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>

#include "pfs/particao/THDD.h"
#include "texto/Numero.h"
#include "ui/Dialogos.h"
#include "ui/Estilo.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

constexpr int kLargura = 293;
constexpr int64_t kMiB = int64_t{1} << 20;

// The size field: stepped by the arrows (buttons, keys, wheel), or typed; a typed size is taken
// once the typing ends (Enter, leaving the field) and rounded to the nearest step, within the
// limits, so it stays a multiple of the step.
class TTamanho : public QSpinBox {
  public:
    explicit TTamanho(QWidget* pai) : QSpinBox(pai) { setKeyboardTracking(false); }

  protected:
    // Any number is taken while typing; out of the limits it ends at the nearest one.
    QValidator::State validate(QString& texto, int& posicao) const override {
        bool numero = false;
        (void)texto.toInt(&numero);
        return numero ? QValidator::Acceptable : QSpinBox::validate(texto, posicao);
    }
    int valueFromText(const QString& texto) const override {
        const int passo = singleStep();
        const long long digitado = texto.toLongLong();
        const long long perto = (digitado + passo / 2) / passo * passo;
        return static_cast<int>(std::clamp<long long>(perto, minimum(), maximum() / passo * passo));
    }
};

QLabel* Rotulo(QWidget* dono, const char* nome, const QString& texto) {
    auto* r = new QLabel(texto, dono);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

}  // namespace

QString Tfrm_CriarParticao::TextoLimite(int64_t bytes) {
    if (bytes <= 0) return tr("Não há espaço no disco para uma nova partição.");
    return tr("Maior tamanho possível neste disco: %1 MB")
        .arg(TextoNucleo(FormatarN(static_cast<double>(bytes / kMiB), 0)));
}

Tfrm_CriarParticao::Tfrm_CriarParticao(THDD& hdd, QWidget* parent) : QDialog(parent), HDD(&hdd) {
    setObjectName(QStringLiteral("Tfrm_CriarParticao"));
    setWindowTitle(tr("Criar Partição"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);  // FormClose: each create command makes a new one
    setFont(FonteJanela());
    CriarControles();
    connect(Tam, &QSpinBox::valueChanged, this, &Tfrm_CriarParticao::TamChange);
    // Ok closes the dialog with an OK result once its click has been handled.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        btnOkClick();
        accept();
    });
    TamChange(Tam->value());
    lblLimite->setText(TextoLimite(HDD->MaiorParticaoPossivel(int64_t{kMaximoMB} * kMiB)));
    setFixedSize(kLargura, sizeHint().height());
}

void Tfrm_CriarParticao::CriarControles() {
    Label2 = Rotulo(this, "Label2", tr("Nome:"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1 = Rotulo(this, "Label1", tr("Tamanho(MB):"));
    Tam = new TTamanho(this);
    Tam->setObjectName(QStringLiteral("Tam"));
    Tam->setRange(kMinimoMB, kMaximoMB);
    Tam->setSingleStep(kPassoMB);
    Tam->setValue(kMinimoMB);
    TamGB = Rotulo(this, "TamGB", QString());
    lblLimite = Rotulo(this, "lblLimite", QString());
    btnOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(8, 8, 8, 8);
    grade->addWidget(Label2, 0, 0);
    grade->addWidget(Edit1, 0, 1, 1, 2);
    grade->addWidget(Label1, 1, 0);
    grade->addWidget(Tam, 1, 1);
    grade->addWidget(TamGB, 1, 2);
    grade->addWidget(lblLimite, 2, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    grade->addLayout(botoes, 3, 0, 1, 3);
    grade->setColumnStretch(2, 1);
    setTabOrder(Edit1, Tam);
    setTabOrder(Tam, btnOk);
    setTabOrder(btnOk, btnCancelar);
    Edit1->setFocus();
}

void Tfrm_CriarParticao::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    FormShow();
}

void Tfrm_CriarParticao::FormShow() {
    Tam->setMaximum(kMaximoMB);
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
}

void Tfrm_CriarParticao::TamChange(int valor) {
    TamGB->setText(tr("Tamanho(GB): %1").arg(TextoNucleo(FormatarN(valor / 1024.0, 3))));
}

void Tfrm_CriarParticao::btnOkClick() {
    if (!Confirmar(this, tr("Confirmação"), tr("Confirma a criação da nova partição ?"))) return;
    const int64_t tamanho = int64_t{Tam->value()} * 1024 * 1024;
    // A failure was reported; the window reloads the map either way.
    const bool criada = static_cast<bool>(HDD->CriarParticao(NomeParaDisco(Edit1->text()), tamanho));
    Q_EMIT Confirmada(criada, Edit1->text());
}

}  // namespace tessivar::ui
