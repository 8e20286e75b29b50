#include "ui/Controles.h"

#include <algorithm>

#include <QLabel>

namespace tessivar::ui {

TTamanho::TTamanho(QWidget* pai) : QSpinBox(pai) {
    setKeyboardTracking(false);
}

QValidator::State TTamanho::validate(QString& texto, int& posicao) const {
    bool numero = false;
    (void)texto.toInt(&numero);
    return numero ? QValidator::Acceptable : QSpinBox::validate(texto, posicao);
}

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

}  // namespace tessivar::ui
