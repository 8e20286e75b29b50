#pragma once

#include <memory>
#include <string>

#include "disk/Acesso.h"
#include "disk/CustoLeitura.h"
#include "disk/Dispositivo.h"
#include "disk/TravaDisco.h"

namespace tessivar {

// An image file or a block device, through pread/pwrite. The open never creates a file; it
// locks the disk (exclusively, or shared when reading only; see TravaDisco) so that no second
// instance of this tool opens the same disk by any path, and a block device is opened
// exclusively, which the kernel refuses while the system has it mounted. A block device the
// user may not open is asked of the installed AbridorBloco (the system's service that asks for
// the permission); without one the open fails with Codigo::SemPermissao. Reads are random to
// the kernel, without read-ahead, as metadata reads are; reads inside the range last announced
// with Antecipar go through a second descriptor of the same file that reads ahead.
class DispositivoArquivo final : public Dispositivo {
  public:
    static Resultado<std::unique_ptr<DispositivoArquivo>> Abrir(const std::string& caminho, Acesso acesso);
    ~DispositivoArquivo() override;

    uint64_t Tamanho() const override { return tamanho_; }
    Status LerSetores(uint64_t posicao, std::span<std::byte> destino) override;
    Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem) override;
    Status Descarregar() override;
    std::string Nome() const override { return caminho_; }
    void Antecipar(uint64_t posicao, uint64_t bytes) override;
    // By the medium under the file (rotational or not) and by the page cache.
    bool AtravessarCompensa(uint64_t posicao, uint64_t bytes) override;
    // With copy_file_range, from the descriptor that reads ahead inside the range last announced.
    Resultado<uint64_t> CopiarParaArquivo(uint64_t posicao, uint64_t bytes, int fdDestino) override;

    bool EhDispositivoBloco() const { return bloco_; }

  private:
    // The descriptor `fd` of `caminho` made a device: locked, its size read. The descriptor is
    // closed on failure.
    static Resultado<std::unique_ptr<DispositivoArquivo>> Preparar(int fd, const std::string& caminho,
                                                                   Acesso acesso, bool bloco);
    DispositivoArquivo(int fd, TravaDisco trava, std::string caminho, uint64_t tamanho, bool bloco)
        : fd_(fd), trava_(std::move(trava)), caminho_(std::move(caminho)), tamanho_(tamanho), bloco_(bloco) {}

    int fd_;
    int fdSequencial_ = -1;  // opened at the first announcement
    uint64_t sequencialDe_ = 0, sequencialAte_ = 0;
    TravaDisco trava_;
    std::string caminho_;
    uint64_t tamanho_;
    bool bloco_;
    std::unique_ptr<CustoLeitura> custo_;  // made at the first question
};

}  // namespace tessivar
