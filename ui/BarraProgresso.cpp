/*
 * Counts the steps of a long job and shows them on a progress bar, handling window events from
 * within the job's own loop. Incrementar counts each step but calls Mostrar only when enough time
 * has passed since the last showing.
 */
#include "ui/BarraProgresso.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace tessivar::ui {

namespace {
constexpr qint64 kIntervaloMs = 33;
}  // namespace

TBarraProgresso::TBarraProgresso(QProgressBar& prog, Ritmo ritmo) : prog_(prog), ritmo_(ritmo) {}

void TBarraProgresso::Iniciar() {
    DefinirMaximo(0);
    prog_.show();
    // With no valid time to compare, the first step is shown at once.
    desdeUltima_.invalidate();
}

void TBarraProgresso::DefinirMaximo(int maximo) {
    maximo_ = maximo < 0 ? 0 : maximo;
    posicao_ = 0;
    // A range of 0 to 0 would turn the bar into a busy indicator: an empty count shows 0 % of 1.
    prog_.setRange(0, maximo_ > 0 ? maximo_ : 1);
    prog_.setValue(0);
}

void TBarraProgresso::Incrementar() {
    if (posicao_ < maximo_) ++posicao_;
    // The step is already counted here, so the next showing catches up.
    if (ritmo_ == Ritmo::Limitado && desdeUltima_.isValid() && desdeUltima_.elapsed() < kIntervaloMs) return;
    Mostrar();
}

void TBarraProgresso::Mostrar() {
    prog_.setValue(posicao_);
    if (aoMostrar_) aoMostrar_();
    QCoreApplication::processEvents();
    // Started after the events, so time spent on them does not count towards the interval.
    desdeUltima_.start();
}

void TBarraProgresso::Concluir() {
    posicao_ = 0;
    prog_.setValue(0);
    prog_.hide();
}

}  // namespace tessivar::ui
