#pragma once

#include <memory>
#include <string>

#include "disk/Dispositivo.h"

namespace tessivar {

enum class Acesso { LeituraEscrita, SomenteLeitura };

// An image file or a block device, through pread/pwrite. The open never creates a file; it
// takes an exclusive lock (a shared one when reading only) so that a second instance of this
// tool cannot open the same disk, and a block device is opened exclusively, which the kernel
// refuses while the system has it mounted.
class DispositivoArquivo final : public Dispositivo {
  public:
    static Resultado<std::unique_ptr<DispositivoArquivo>> Abrir(const std::string& caminho, Acesso acesso);
    ~DispositivoArquivo() override;

    uint64_t Tamanho() const override { return tamanho_; }
    Status Ler(uint64_t posicao, std::span<std::byte> destino) override;
    Status Gravar(uint64_t posicao, std::span<const std::byte> origem) override;
    Status Descarregar() override;
    std::string Nome() const override { return caminho_; }

    bool EhDispositivoBloco() const { return bloco_; }

  private:
    DispositivoArquivo(int fd, std::string caminho, uint64_t tamanho, bool bloco)
        : fd_(fd), caminho_(std::move(caminho)), tamanho_(tamanho), bloco_(bloco) {}

    int fd_;
    std::string caminho_;
    uint64_t tamanho_;
    bool bloco_;
};

}  // namespace tessivar
