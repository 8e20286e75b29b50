#pragma once

#include <cstdint>
#include <vector>

#include "disk/Dispositivo.h"

namespace tessivar {

// A transfer's direction, or a range announced with Antecipar.
enum class Sentido { Leitura, Gravacao, Antecipacao };

// One transfer (or announcement) as a device was asked for it.
struct Transferencia {
    Sentido sentido;
    uint64_t posicao;
    uint64_t bytes;
};

// Wraps another device and keeps every transfer asked of it, in order, for benches and tests:
// how many, how large and where.
class DispositivoContador final : public Dispositivo {
  public:
    explicit DispositivoContador(Dispositivo& base) : base_(base) {}

    uint64_t Tamanho() const override { return base_.Tamanho(); }
    Status LerSetores(uint64_t posicao, std::span<std::byte> destino) override;
    Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem) override;
    Status Descarregar() override { return base_.Descarregar(); }
    std::string Nome() const override { return base_.Nome(); }
    void Antecipar(uint64_t posicao, uint64_t bytes) override;
    bool AtravessarCompensa(uint64_t posicao, uint64_t bytes) override {
        return base_.AtravessarCompensa(posicao, bytes);
    }
    // Counted as a read of those bytes.
    Resultado<uint64_t> CopiarParaArquivo(uint64_t posicao, uint64_t bytes, int fdDestino) override;

    // Every transfer and announcement, in order.
    const std::vector<Transferencia>& Transferencias() const { return transferencias_; }
    // The reads, in order.
    std::vector<Transferencia> Leituras() const { return De(Sentido::Leitura); }
    // The ranges announced with Antecipar, in order.
    std::vector<Transferencia> Antecipacoes() const { return De(Sentido::Antecipacao); }
    uint64_t BytesLidos() const;
    uint64_t MaiorLeitura() const;
    void Zerar() { transferencias_.clear(); }

  private:
    std::vector<Transferencia> De(Sentido s) const;

    Dispositivo& base_;
    std::vector<Transferencia> transferencias_;
};

}  // namespace tessivar
