#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessivar::ui {

// How far a copy command (many files in or out) has come: files and bytes done of the totals
// counted before it started, the file being copied, and from the time it has run its speed and
// the time it still needs.
class ContagemCopia {
  public:
    void Iniciar(uint64_t arquivos, uint64_t bytes);
    // The next file starts: its name and its size.
    void NovoArquivo(std::string nome, uint64_t bytes);
    // Bytes of the current file done; never more than its size.
    void Avancar(uint64_t bytes);
    // The current file is done (copied, skipped or failed): its whole size counts.
    void ConcluirArquivo();

    const std::string& Atual() const { return atual_; }
    uint64_t ArquivosFeitos() const { return arquivosFeitos_; }
    uint64_t ArquivosTotal() const { return arquivosTotal_; }
    uint64_t BytesFeitos() const { return bytesFeitos_ + noAtual_; }
    uint64_t BytesTotal() const { return bytesTotal_; }
    // Bytes a second after `segundos` of copying; nothing before there is a measure.
    std::optional<double> Velocidade(double segundos) const;
    // Seconds still needed at that speed; nothing while the speed is unknown.
    std::optional<double> Restante(double segundos) const;

  private:
    uint64_t arquivosTotal_ = 0, bytesTotal_ = 0;
    uint64_t arquivosFeitos_ = 0, bytesFeitos_ = 0;
    std::string atual_;
    uint64_t tamanhoAtual_ = 0, noAtual_ = 0;
    bool emArquivo_ = false;
};

// "1:05" for 65 seconds, "1:01:05" from an hour on.
std::string TextoDuracao(double segundos);

}  // namespace tessivar::ui
