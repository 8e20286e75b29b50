/*
 * Builds the size field, labels and button row for dialogs. The size field accepts whole numbers
 * of any size as text in validate and leaves it to valueFromText to turn them into a multiple of
 * the step within the limits.
 */
#include "ui/Controles.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace tessivar::ui {

TTamanho::TTamanho(QWidget* pai) : QSpinBox(pai) {
    // Without this the value would change at each digit typed, and half-typed numbers would be
    // rounded.
    setKeyboardTracking(false);
}

QValidator::State TTamanho::validate(QString& texto, int& posicao) const {
    bool numero = false;
    (void)texto.toInt(&numero);
    return numero ? QValidator::Acceptable : QSpinBox::validate(texto, posicao);
}

// With a step of 128, 200 gives (200 + 64) / 128 * 128 = 256 and 191 gives 128. The upper limit is
// itself rounded down to a step, so a maximum of 1000 allows 896. The minimum is used as it is and
// must not lie above that.
int TTamanho::valueFromText(const QString& texto) const {
    const int passo = singleStep();
    const long long digitado = texto.toLongLong();
    const long long perto = (digitado + passo / 2) / passo * passo;
    return static_cast<int>(std::clamp<long long>(perto, minimum(), maximum() / passo * passo));
}

QLabel* Rotulo(QWidget* dono, const char* nome, const QString& texto) {
    auto* r = new QLabel(texto, dono);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

// Only Cancelar is connected here; the caller connects Ok and puts the returned row into a layout.
QHBoxLayout* BotoesOkCancelar(QWidget* dono, QPushButton*& ok, QPushButton*& cancelar) {
    ok = new QPushButton(dono->style()->standardIcon(QStyle::SP_DialogOkButton),
                         QCoreApplication::translate("tessivar::ui::Controles", "Ok"), dono);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    cancelar = new QPushButton(dono->style()->standardIcon(QStyle::SP_DialogCancelButton),
                               QCoreApplication::translate("tessivar::ui::Controles", "Cancelar"), dono);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Enter then goes to Ok even when Cancelar has the focus.
    cancelar->setAutoDefault(false);
    if (auto* dialogo = qobject_cast<QDialog*>(dono))
        QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    return botoes;
}

}  // namespace tessivar::ui
