/*
 * Keeps one progress line on stderr, rewritten in place: Iniciar sets the label and the number of
 * steps, Avancar counts them, and Terminar draws the bar full and ends the line.
 */
#include "cli/Barra.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tessivar::cli {

bool SaidaEhTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

Barra::Barra(bool terminal) : ativa_(terminal) {}
Barra::~Barra() {
    Terminar();
}

void Barra::Iniciar(std::string rotulo, uint64_t total) {
    Terminar();
    rotulo_ = std::move(rotulo);
    total_ = total;
    feito_ = 0;
    ultimo_ = {};
    if (ativa_) Desenhar();
}

void Barra::Avancar() {
    ++feito_;
    if (!ativa_) return;
    const auto agora = std::chrono::steady_clock::now();
    if (agora - ultimo_ < std::chrono::milliseconds(100)) return;
    ultimo_ = agora;
    Desenhar();
}

void Barra::Desenhar() {
    constexpr int kLargura = 30;
    const uint64_t feito = std::min(feito_, total_);
    // With total_ 200 and feito_ 50, cheio is 7 of the 30 cells and pct is 25. A total of 0 is
    // drawn as full, which also avoids dividing by zero.
    const int cheio = total_ == 0 ? kLargura : static_cast<int>(feito * kLargura / total_);
    const int pct = total_ == 0 ? 100 : static_cast<int>(feito * 100 / total_);
    std::fprintf(stderr, "\r[%.*s%*s] %3d%% %.40s", cheio, "##############################", kLargura - cheio,
                 "", pct, rotulo_.c_str());
    std::fflush(stderr);
    visivel_ = true;
}

void Barra::Terminar() {
    if (!visivel_) return;
    feito_ = total_;
    Desenhar();
    std::fprintf(stderr, "\n");
    visivel_ = false;
}

}  // namespace tessivar::cli
