/*
 * Keeps the running count of a copy command and derives its speed and time left. NovoArquivo,
 * Avancar and ConcluirArquivo follow each other for each file; bytes of the current file are held
 * apart until it ends.
 */
#include "ui/ContagemCopia.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace tessivar::ui {

namespace {
// Below this a speed says more about the start-up than about the copy.
constexpr double kMedidaMinima = 0.2;
}  // namespace

void ContagemCopia::Iniciar(uint64_t arquivos, uint64_t bytes) {
    *this = ContagemCopia{};
    arquivosTotal_ = arquivos;
    bytesTotal_ = bytes;
}

void ContagemCopia::NovoArquivo(std::string nome, uint64_t bytes) {
    // A file still open is closed first, so its size is not lost from the total.
    if (emArquivo_) ConcluirArquivo();
    atual_ = std::move(nome);
    tamanhoAtual_ = bytes;
    noAtual_ = 0;
    emArquivo_ = true;
}

void ContagemCopia::Avancar(uint64_t bytes) {
    noAtual_ = std::min(tamanhoAtual_, noAtual_ + bytes);
}

void ContagemCopia::ConcluirArquivo() {
    if (!emArquivo_) return;
    bytesFeitos_ += tamanhoAtual_;
    // Its whole size has just been added; keeping the part as well would count it twice.
    noAtual_ = 0;
    ++arquivosFeitos_;
    emArquivo_ = false;
}

std::optional<double> ContagemCopia::Velocidade(double segundos) const {
    // Refusing zero bytes also keeps Restante from dividing by zero.
    if (segundos < kMedidaMinima || BytesFeitos() == 0) return std::nullopt;
    return static_cast<double>(BytesFeitos()) / segundos;
}

std::optional<double> ContagemCopia::Restante(double segundos) const {
    const auto v = Velocidade(segundos);
    if (!v) return std::nullopt;
    const uint64_t falta = bytesTotal_ > BytesFeitos() ? bytesTotal_ - BytesFeitos() : 0;
    return static_cast<double>(falta) / *v;
}

std::string TextoDuracao(double segundos) {
    // Rounded up, so 0.3 seconds left reads "0:01" and not "0:00".
    const auto total = static_cast<uint64_t>(std::ceil(std::max(0.0, segundos)));
    const uint64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
    if (h > 0) return fmt::format("{}:{:02}:{:02}", h, m, s);
    return fmt::format("{}:{:02}", m, s);
}

}  // namespace tessivar::ui
