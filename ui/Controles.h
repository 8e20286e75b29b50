#pragma once

// The small controls the partition dialogs share.

#include <QSpinBox>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tessivar::ui {

// A size field in MB: stepped by the arrows (buttons, keys, wheel), or typed; a typed size is
// taken once the typing ends (Enter, leaving the field) and rounded to the nearest step, within
// the limits, so it stays a multiple of the step.
class TTamanho : public QSpinBox {
  public:
    explicit TTamanho(QWidget* pai);

  protected:
    // Any number is taken while typing; out of the limits it ends at the nearest one.
    QValidator::State validate(QString& texto, int& posicao) const override;
    int valueFromText(const QString& texto) const override;
};

// A label of the dialog `dono`, named for the tests.
QLabel* Rotulo(QWidget* dono, const char* nome, const QString& texto);

// The buttons Ok (the dialog's default) and Cancelar (which rejects the dialog), named for the
// tests, in a row pushed to the right.
QHBoxLayout* BotoesOkCancelar(QWidget* dono, QPushButton*& ok, QPushButton*& cancelar);

}  // namespace tessivar::ui
