#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "disk/Dispositivo.h"

namespace tessivar {

// A disk held in memory, for tests. It is sparse: only the 64 KiB pages that were written take
// memory, so an 80 GB disk costs nothing until it is used. It counts transfers and flushes so
// tests can see where they fall.
class DispositivoMemoria final : public Dispositivo {
  public:
    explicit DispositivoMemoria(uint64_t tamanho, std::string nome = "memória");

    uint64_t Tamanho() const override { return tamanho_; }
    Status LerSetores(uint64_t posicao, std::span<std::byte> destino) override;
    Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem) override;
    Status Descarregar() override;
    std::string Nome() const override { return nome_; }

    uint64_t Leituras() const { return leituras_; }
    uint64_t Gravacoes() const { return gravacoes_; }
    uint64_t Descargas() const { return descargas_; }
    void ZerarContadores() { leituras_ = gravacoes_ = descargas_ = 0; }

    // A copy of the whole content, sharing nothing with this one.
    std::unique_ptr<DispositivoMemoria> Copia() const;
    bool IgualA(const DispositivoMemoria& outro) const;
    // An image file loaded into memory; holes of a sparse file take no memory.
    static Resultado<std::unique_ptr<DispositivoMemoria>> DeArquivo(const std::string& caminho);
    // Writes the content to an image file, sparse: only the pages that were written.
    Status SalvarEm(const std::string& caminho) const;

  private:
    static constexpr uint64_t kPagina = 64 * 1024;
    using Pagina = std::vector<std::byte>;

    std::unordered_map<uint64_t, Pagina> paginas_;
    uint64_t tamanho_;
    std::string nome_;
    uint64_t leituras_ = 0, gravacoes_ = 0, descargas_ = 0;
};

}  // namespace tessivar
