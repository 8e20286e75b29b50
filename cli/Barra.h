#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tessivar::cli {

// A progress bar on stderr when it is a terminal; nothing otherwise. Redrawn at most ten times
// a second.
class Barra {
  public:
    explicit Barra(bool terminal);
    ~Barra();
    void Iniciar(std::string rotulo, uint64_t total);
    void Avancar();
    void Terminar();

  private:
    void Desenhar();
    bool ativa_;
    bool visivel_ = false;
    std::string rotulo_;
    uint64_t total_ = 0, feito_ = 0;
    std::chrono::steady_clock::time_point ultimo_{};
};

// Whether stderr is a terminal.
bool SaidaEhTerminal();

}  // namespace tessivar::cli
