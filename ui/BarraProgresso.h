#pragma once

#include <functional>

#include <QElapsedTimer>

class QProgressBar;

namespace tessivar::ui {

// How often the gauge may repaint while it advances.
enum class Ritmo {
    Limitado,  // about 30 times a second, so a copy of a million sectors is not slowed by it
    Continuo,  // at every step (tests)
};

// The progress gauge Prog and its steps. Each step advances the gauge by one, within its
// maximum; at the first step and then at most about 30 times a second the gauge shows the new
// position and the window handles its pending events, so it repaints and takes input during a
// copy.
class TBarraProgresso {
  public:
    explicit TBarraProgresso(QProgressBar& prog, Ritmo ritmo = Ritmo::Limitado);

    // Shows the gauge at 0 of 0.
    void Iniciar();
    // A new count for the next copy: the maximum, and the position back at 0.
    void DefinirMaximo(int maximo);
    void Incrementar();
    // Position back at 0; the gauge hidden.
    void Concluir();
    // Runs whenever the gauge shows a new position, before events are handled (the window
    // refreshes the progress of the whole command there).
    void AoMostrar(std::function<void()> mostrar) { aoMostrar_ = std::move(mostrar); }

    int Posicao() const { return posicao_; }
    int Maximo() const { return maximo_; }

  private:
    void Mostrar();

    QProgressBar& prog_;
    Ritmo ritmo_;
    int posicao_ = 0;
    int maximo_ = 0;
    QElapsedTimer desdeUltima_;
    std::function<void()> aoMostrar_;
};

}  // namespace tessivar::ui
