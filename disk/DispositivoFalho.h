#pragma once

#include <cstdint>

#include "disk/Dispositivo.h"

namespace tessivar {

// Wraps another device and injects faults, for tests: write number k (counted from 1) fails
// with an error, or every write after write k (or after flush k) is silently dropped, the way
// a power cut loses what had not reached the disk. Reads pass through, unless read k is made
// to fail.
class DispositivoFalho final : public Dispositivo {
  public:
    explicit DispositivoFalho(Dispositivo& base) : base_(base) {}

    void FalharGravacao(uint64_t k) { falharGravacao_ = k; }
    void CortarAposGravacao(uint64_t k) { cortarAposGravacao_ = k; }
    void CortarAposDescarga(uint64_t k) { cortarAposDescarga_ = k; }
    void FalharLeitura(uint64_t k) { falharLeitura_ = k; }

    uint64_t Gravacoes() const { return gravacoes_; }
    uint64_t Descargas() const { return descargas_; }
    uint64_t Leituras() const { return leituras_; }
    bool Cortou() const { return cortado_; }

    uint64_t Tamanho() const override { return base_.Tamanho(); }
    Status LerSetores(uint64_t posicao, std::span<std::byte> destino) override;
    Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem) override;
    Status Descarregar() override;
    std::string Nome() const override { return base_.Nome(); }
    void Antecipar(uint64_t posicao, uint64_t bytes) override { base_.Antecipar(posicao, bytes); }
    bool AtravessarCompensa(uint64_t posicao, uint64_t bytes) override {
        return base_.AtravessarCompensa(posicao, bytes);
    }
    // Never through the kernel: every read goes through the failures this device injects.

  private:
    Dispositivo& base_;
    uint64_t falharGravacao_ = 0, cortarAposGravacao_ = 0, cortarAposDescarga_ = 0, falharLeitura_ = 0;
    uint64_t gravacoes_ = 0, descargas_ = 0, leituras_ = 0;
    bool cortado_ = false;
};

}  // namespace tessivar
