/*
 * Asks how much to add to a partition and has the disk grow it. The constructor asks the disk for
 * the largest possible growth and sets the range, the text and the Ok button from it. Ok runs
 * btnOkClick, which confirms, grows and emits Confirmada, and then the dialog closes and deletes
 * itself. The disk and the partition are held by reference, so both must outlive that work.
 */
#include "ui/Tfrm_AumentarParticao.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "texto/Numero.h"
#include "texto/TextosNucleo.h"
#include "ui/Controles.h"
#include "ui/Dialogos.h"
#include "ui/Estilo.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {

constexpr int64_t kMiB = int64_t{1} << 20;
// The most a grow may ask: 64 sub-partitions of the largest piece a disk has (32 GiB).
constexpr int64_t kMaximoMB = int64_t{64} * 32 * 1024;

// Whole MiB only, the rest dropped: 300.9 MiB reads as 300, so a size is not shown larger than it
// is.
QString Mb(int64_t bytes) {
    return TextoNucleo(FormatarN(static_cast<double>(bytes / kMiB), 0));
}

}  // namespace

Tfrm_AumentarParticao::Tfrm_AumentarParticao(THDD& hdd, TParticao& particao, QWidget* parent)
    : QDialog(parent), hdd_(hdd), particao_(particao) {
    setObjectName(QStringLiteral("Tfrm_AumentarParticao"));
    setWindowTitle(tr("Aumentar Partição"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(FonteJanela());
    CriarControles();
    // The start of the first piece is divided by 512 to turn bytes into sectors: 1 GiB becomes
    // 2,097,152.
    const int64_t maior =
        hdd_.MaiorAumentoPossivel(static_cast<uint32_t>(particao_.InicioPedaco(0) / 512), kMaximoMB * kMiB);
    // Never lets the maximum fall below the minimum: with no room, maior / kMiB is 0 and the range
    // becomes 128 to 128, while Ok is disabled. The ceiling of 2,097,152 MB still fits an int.
    Tam->setRange(kPassoMB, static_cast<int>(std::max<int64_t>(maior / kMiB, kPassoMB)));
    lblLivre->setText(maior > 0 ? tr("Espaço livre no disco: %1 MB. A partição pode crescer até %2 MB.")
                                      .arg(Mb(hdd_.EspacoLivre()), Mb(maior))
                                : tr("Não há espaço no disco para aumentar esta partição."));
    btnOk->setEnabled(maior > 0);
    connect(Tam, &QSpinBox::valueChanged, this, &Tfrm_AumentarParticao::TamChange);
    // accept() follows whatever the answer was, so declining the question also closes the dialog,
    // but without Confirmada.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        btnOkClick();
        accept();
    });
    // The range was set before the signal was connected, so the GB label is filled by hand; the
    // fixed size is then taken with the texts in place.
    TamChange(Tam->value());
    setFixedSize(sizeHint());
}

void Tfrm_AumentarParticao::CriarControles() {
    lblParticao = Rotulo(this, "lblParticao",
                         tr("Partição: %1 (%2)")
                             .arg(NomeDoDisco(particao_.Nome()), TextoNucleo(TextoTamanhoTotal(particao_))));
    Label1 = Rotulo(this, "Label1", tr("Aumentar em (MB):"));
    Tam = new TTamanho(this);
    Tam->setObjectName(QStringLiteral("Tam"));
    Tam->setSingleStep(kPassoMB);
    TamGB = Rotulo(this, "TamGB", QString());
    lblLivre = Rotulo(this, "lblLivre", QString());
    QHBoxLayout* botoes = BotoesOkCancelar(this, btnOk, btnCancelar);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(8, 8, 8, 8);
    grade->addWidget(lblParticao, 0, 0, 1, 3);
    grade->addWidget(Label1, 1, 0);
    grade->addWidget(Tam, 1, 1);
    grade->addWidget(TamGB, 1, 2);
    grade->addWidget(lblLivre, 2, 0, 1, 3);
    grade->addLayout(botoes, 3, 0, 1, 3);
    grade->setColumnStretch(2, 1);
    Tam->setFocus();
}

// Divides by 1024.0 to keep the fraction. Three decimals show each step of 128 exactly: 384 MB is
// 0.375.
void Tfrm_AumentarParticao::TamChange(int valor) {
    TamGB->setText(tr("Tamanho(GB): %1").arg(TextoNucleo(FormatarN(valor / 1024.0, 3))));
}

void Tfrm_AumentarParticao::btnOkClick() {
    const QString nome = NomeDoDisco(particao_.Nome());
    if (!Confirmar(this, tr("Confirmação"),
                   tr("Confirma o aumento da partição %1 em %2 MB ?").arg(nome).arg(Tam->value())))
        return;
    // A failure is reported by the disk; a grow that stopped short says what it added.
    const auto feito = hdd_.AumentarParticao(particao_, int64_t{Tam->value()} * kMiB);
    if (feito && feito->parada != ParadaAumento::Nenhuma) {
        const QString motivo = feito->parada == ParadaAumento::LimiteSubs
                                   ? tr("ela já tem as 64 sub-partições que o mapa permite")
                                   : tr("o disco não tem mais espaço");
        MostrarAviso(this, tr("A partição %1 foi aumentada em %2 MB dos %3 MB pedidos: %4.")
                               .arg(nome, Mb(static_cast<int64_t>(feito->bytesDepois - feito->bytesAntes)))
                               .arg(Tam->value())
                               .arg(motivo));
    }
    // True for a partial growth as well. It comes last, after the final use of particao_, because
    // a listener may reload the disk.
    Q_EMIT Confirmada(static_cast<bool>(feito));
}

}  // namespace tessivar::ui
