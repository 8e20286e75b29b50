/*
 * Collects a name, a kind and a size and has the disk create the partition. Each change of name or
 * kind runs the name through PrepararNomeParticao, so the user sees what would be stored, or why
 * it cannot be, before pressing Ok. Ok runs btnOkClick, which confirms, creates and emits
 * Confirmada with the stored name, and then the dialog closes and deletes itself. The kind is
 * passed around as a list index, shared by the combo box, kTipos and the explanations in
 * cmbTipoChange.
 */
#include "ui/Tfrm_CriarParticao.h"

#include <cstdint>

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>

#include "disk/NomesParticao.h"
#include "pfs/particao/THDD.h"
#include "texto/Numero.h"
#include "texto/TextosFalha.h"
#include "ui/Controles.h"
#include "ui/Dialogos.h"
#include "ui/Estilo.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

constexpr int kLargura = 293;
constexpr int64_t kMiB = int64_t{1} << 20;

// The kinds in the order the list shows them, with the prefix a new name of each starts with.
struct Tipo {
    TipoParticao tipo;
    const char* prefixo;
};
// The position is the combo box index, so a kind added or moved here must also be added or moved
// in the items of cmbTipo and in kPara.
constexpr Tipo kTipos[] = {
    {TipoParticao::Usuario, ""}, {TipoParticao::Aplicativo, "PP."}, {TipoParticao::Pops, "__.POPS"}};

}  // namespace

// Zero or less means no room. Otherwise the size is cut to whole MiB, so 10,737,418,240 bytes
// reads as 10,240 MB.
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
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, &Tfrm_CriarParticao::cmbTipoChange);
    connect(Edit1, &QLineEdit::textChanged, this, &Tfrm_CriarParticao::MostrarNomeGravado);
    // Ok closes the dialog with an OK result once its click has been handled.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        btnOkClick();
        accept();
    });
    // CriarControles set the first values before the signals were connected, so both handlers are
    // run once by hand to fill the labels that depend on them.
    TamChange(Tam->value());
    cmbTipoChange(0);
    // The search is given the dialog's own maximum, 10,240 MiB, as its bound. The answer is only
    // displayed: it does not change the range of Tam.
    lblLimite->setText(TextoLimite(HDD->MaiorParticaoPossivel(int64_t{kMaximoMB} * kMiB)));
    setFixedSize(kLargura, sizeHint().height());
}

void Tfrm_CriarParticao::CriarControles() {
    Label2 = Rotulo(this, "Label2", tr("Nome:"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label3 = Rotulo(this, "Label3", tr("Tipo:"));
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems({tr("Do usuário"), tr("Aplicativo do console"), tr("Jogos de PS1 (POPS)")});
    lblTipo = Rotulo(this, "lblTipo", QString());
    lblTipo->setWordWrap(true);
    lblNomeGravado = Rotulo(this, "lblNomeGravado", QString());
    lblNomeGravado->setWordWrap(true);
    Label1 = Rotulo(this, "Label1", tr("Tamanho(MB):"));
    Tam = new TTamanho(this);
    Tam->setObjectName(QStringLiteral("Tam"));
    // The range must come before the value: a spin box starts out as 0 to 99 and would cut 128
    // down to 99.
    Tam->setRange(kMinimoMB, kMaximoMB);
    Tam->setSingleStep(kPassoMB);
    Tam->setValue(kMinimoMB);
    TamGB = Rotulo(this, "TamGB", QString());
    lblLimite = Rotulo(this, "lblLimite", QString());
    QHBoxLayout* botoes = BotoesOkCancelar(this, btnOk, btnCancelar);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(8, 8, 8, 8);
    grade->addWidget(Label2, 0, 0);
    grade->addWidget(Edit1, 0, 1, 1, 2);
    grade->addWidget(Label3, 1, 0);
    grade->addWidget(cmbTipo, 1, 1, 1, 2);
    grade->addWidget(lblTipo, 2, 0, 1, 3);
    grade->addWidget(lblNomeGravado, 3, 0, 1, 3);
    grade->addWidget(Label1, 4, 0);
    grade->addWidget(Tam, 4, 1);
    grade->addWidget(TamGB, 4, 2);
    grade->addWidget(lblLimite, 5, 0, 1, 3);
    grade->addLayout(botoes, 6, 0, 1, 3);
    grade->setColumnStretch(2, 1);
    // Keeps Tab going down the rows as laid out, ending on the two buttons.
    setTabOrder(Edit1, cmbTipo);
    setTabOrder(cmbTipo, Tam);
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
    // Subtracting the dialog's own centre gives the top left corner that centres it. On an
    // available area of 1920 x 1040 a dialog of 293 x 300 goes to 959 - 146 = 813, 519 - 149 =
    // 370.
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
}

void Tfrm_CriarParticao::TamChange(int valor) {
    TamGB->setText(tr("Tamanho(GB): %1").arg(TextoNucleo(FormatarN(valor / 1024.0, 3))));
}

void Tfrm_CriarParticao::cmbTipoChange(int indice) {
    // QT_TR_NOOP only marks the texts for translation; tr() looks them up when the kind is chosen,
    // because a static table is filled just once.
    static const char* const kPara[] = {
        QT_TR_NOOP("Para os seus arquivos e programas (OPL, jogos...): o nome ganha um + na frente."),
        QT_TR_NOOP("Para um aplicativo do menu do console, que o procura por um nome que começa com PP."),
        QT_TR_NOOP("Para os jogos de PS1, que o POPS procura na partição __.POPS (ou __.POPS0 a __.POPS9)."),
    };
    lblTipo->setText(tr(kPara[indice]));
    // A name not typed yet, or only another kind's prefix, starts with this kind's.
    const QString texto = Edit1->text();
    // Compares with the text as it was before the loop, so a replaced prefix is not matched again.
    // Going from application to PS1, "PP." becomes "__.POPS", while "PP.ABC" has been typed by the
    // user and stays.
    for (const Tipo& t : kTipos)
        if (texto == QLatin1String(t.prefixo)) Edit1->setText(QLatin1String(kTipos[indice].prefixo));
    // Needed even when the text did not change, since no textChanged comes then, yet the same name
    // may be stored differently under the new kind.
    MostrarNomeGravado();
}

// Previews the stored name without touching the disk. An empty name clears the label instead of
// showing an error before the user has typed. Otherwise the label gives the reason for a refusal,
// the shortened name or the plain one.
void Tfrm_CriarParticao::MostrarNomeGravado() {
    const std::string digitado = NomeParaDisco(Edit1->text());
    if (digitado.empty()) {
        lblNomeGravado->clear();
        return;
    }
    const auto r = PrepararNomeParticao(digitado, kTipos[cmbTipo->currentIndex()].tipo);
    if (!r)
        lblNomeGravado->setText(
            tr("Este nome não pode ser gravado: %1").arg(TextoNucleo(TextoDaFalha(r.falha()))));
    else if (r->encurtado)
        lblNomeGravado->setText(tr("Nome no disco: %1 (encurtado para os %2 bytes que o console guarda)")
                                    .arg(NomeDoDisco(r->nome))
                                    .arg(kApaMaxNome));
    else
        lblNomeGravado->setText(tr("Nome no disco: %1").arg(NomeDoDisco(r->nome)));
}

// Declining returns before anything is created or emitted; the constructor's click handler still
// closes the dialog.
void Tfrm_CriarParticao::btnOkClick() {
    if (!Confirmar(this, tr("Confirmação"), tr("Confirma a criação da nova partição ?"))) return;
    // Widened before multiplying: 10240 * 1024 * 1024 is 10,737,418,240, too large for a 32-bit
    // int.
    const int64_t tamanho = int64_t{Tam->value()} * 1024 * 1024;
    // A failure was reported; the window reloads the map either way.
    const std::string digitado = NomeParaDisco(Edit1->text());
    const TipoParticao tipo = kTipos[cmbTipo->currentIndex()].tipo;
    const bool criada = static_cast<bool>(HDD->CriarParticao(digitado, tamanho, tipo));
    // The name the disk stored: with its prefix, a long one shortened.
    const auto gravado = PrepararNomeParticao(digitado, tipo);
    // Sent after a failure too, with criada false. If the name could not be prepared there is no
    // stored form, and the typed text is sent in its place.
    Q_EMIT Confirmada(criada, gravado ? NomeDoDisco(gravado->nome) : Edit1->text());
}

}  // namespace tessivar::ui
