/*
 * Asks for the path and size of a new disk image and leaves the creation to the caller. The path
 * field is the centre: Procurar writes into it, its text switches Ok on and off, and Caminho makes
 * an absolute path of it. The size goes through a spin box in whole GB, bounded by MinimoGB and
 * MaximoGB, and leaves through Bytes.
 */
#include "ui/TfrmNovoDisco.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "disk/Bytes.h"
#include "disk/NovaImagem.h"
#include "disk/TamanhosPedaco.h"
#include "texto/Numero.h"
#include "ui/Estilo.h"
#include "ui/ModeloPc.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {
// A GB here is 2^30, that is 1073741824 bytes.
constexpr uint64_t kBytesGB = uint64_t{1} << 30;
constexpr int kPadraoGB = 40;  // the size of the console's own hard disk
}  // namespace

// Rounded up, so that the smallest size offered is not below the real minimum: one byte over 6 GB
// gives 7.
int TfrmNovoDisco::MinimoGB() {
    return static_cast<int>((kMinimoInicializavel + kBytesGB - 1) / kBytesGB);
}

// Rounded down, so that the largest size offered stays within the map. The count of sectors is
// widened first, to keep the product from overflowing 32 bits.
int TfrmNovoDisco::MaximoGB() {
    return static_cast<int>(uint64_t{kMaxSetoresMapa} * kBytesSetor / kBytesGB);
}

TfrmNovoDisco::TfrmNovoDisco(const QString& pasta, QWidget* parent) : QDialog(parent), pasta_(pasta) {
    setObjectName(QStringLiteral("frmNovoDisco"));
    setWindowTitle(tr("Novo disco"));
    setFont(FonteJanela());
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setMinimumWidth(320);
    btnProcurar = new QPushButton(tr("Escolher..."), this);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    // Kept from becoming the default button, so that Enter in the path field does not open the
    // file dialog.
    btnProcurar->setAutoDefault(false);
    connect(btnProcurar, &QPushButton::clicked, this, &TfrmNovoDisco::Procurar);
    spnTamanho = new QSpinBox(this);
    spnTamanho->setObjectName(QStringLiteral("spnTamanho"));
    // The range goes first because setValue holds the value within the range in force.
    spnTamanho->setRange(MinimoGB(), MaximoGB());
    spnTamanho->setValue(kPadraoGB);
    spnTamanho->setSuffix(QStringLiteral(" GB"));
    lblLimites =
        new QLabel(tr("De %1 GB a %2 GB. O arquivo só ocupa no disco do PC o que for gravado nele.")
                       .arg(TextoNucleo(FormatarN(MinimoGB(), 0)), TextoNucleo(FormatarN(MaximoGB(), 0))),
                   this);
    lblLimites->setObjectName(QStringLiteral("lblLimites"));
    lblLimites->setWordWrap(true);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOk = botoes->button(QDialogButtonBox::Ok);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setEnabled(false);
    botoes->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fires for typed text and for setText in Procurar alike. A name of spaces alone leaves Ok
    // off, in line with the trimming in Caminho.
    connect(edtArquivo, &QLineEdit::textChanged, this,
            [this](const QString& texto) { btnOk->setEnabled(!texto.trimmed().isEmpty()); });

    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(edtArquivo, 1);
    arquivo->addWidget(btnProcurar);
    auto* formulario = new QFormLayout(this);
    formulario->addRow(tr("Arquivo:"), arquivo);
    formulario->addRow(tr("Tamanho:"), spnTamanho);
    formulario->addRow(lblLimites);
    formulario->addRow(botoes);
}

void TfrmNovoDisco::Procurar() {
    // Declared before the dialog, so that it is destroyed after it: the dialog is handed to
    // TraduzirDialogo together with these icons.
    TIconesPc icones;
    QFileDialog dialogo(this, tr("Novo disco"));
    dialogo.setObjectName(QStringLiteral("Cx_NovoDisco"));
    // Set ahead of the other properties, as Qt asks for this option.
    dialogo.setOptions(QFileDialog::DontUseNativeDialog);
    TraduzirDialogo(dialogo, icones);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilters({tr("Imagens de disco (*.img *.bin *.raw)"), tr("Todos os arquivos (*)")});
    // Added to a name without a suffix: "disco" becomes "disco.img". A name typed straight into
    // edtArquivo does not pass through here and stays as typed.
    dialogo.setDefaultSuffix(QStringLiteral("img"));
    dialogo.setDirectory(pasta_);
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        edtArquivo->setText(QDir::toNativeSeparators(dialogo.selectedFiles().first()));
}

// A relative name is taken from pasta_, not from the process's current folder: with pasta_
// "/dados", "a.img" gives "/dados/a.img". An absolute one is only tidied, "/x/../a.img" to
// "/a.img".
QString TfrmNovoDisco::Caminho() const {
    const QString texto = edtArquivo->text().trimmed();
    return QDir::isAbsolutePath(texto) ? QDir::cleanPath(texto) : QDir(pasta_).absoluteFilePath(texto);
}

// 40 GB is 42949672960 bytes, beyond 32 bits, hence the cast before the product.
uint64_t TfrmNovoDisco::Bytes() const {
    return static_cast<uint64_t>(spnTamanho->value()) * kBytesGB;
}

}  // namespace tessivar::ui
