#pragma once

#include <cstdint>

#include "disk/Dispositivo.h"
#include "disk/ModeloDisco.h"

namespace tessivar {

// Wraps another device and adds up what its transfers would cost on a spinning disk (see
// ModeloDisco), for benches whose figures must not depend on the machine they run on. The head
// starts at byte 0; reads and writes both move it.
class DispositivoSimulado final : public Dispositivo {
  public:
    explicit DispositivoSimulado(Dispositivo& base, ModeloDisco modelo = {}) : base_(base), modelo_(modelo) {}

    uint64_t Tamanho() const override { return base_.Tamanho(); }
    Status LerSetores(uint64_t posicao, std::span<std::byte> destino) override;
    Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem) override;
    Status Descarregar() override { return base_.Descarregar(); }
    std::string Nome() const override { return base_.Nome(); }
    void Antecipar(uint64_t posicao, uint64_t bytes) override { base_.Antecipar(posicao, bytes); }
    // A spinning disk with nothing in memory: a short read always beats a seek.
    bool AtravessarCompensa(uint64_t, uint64_t) override { return true; }

    // Milliseconds spent moving the head, and moving the bytes.
    double MsBusca() const { return msBusca_; }
    double MsTransferencia() const { return msTransferencia_; }
    double Ms() const { return msBusca_ + msTransferencia_; }
    // Transfers that did not begin where the previous one ended.
    uint64_t Buscas() const { return buscas_; }
    uint64_t Transferencias() const { return transferencias_; }
    void Zerar();

  private:
    void Contar(uint64_t posicao, uint64_t bytes);

    Dispositivo& base_;
    ModeloDisco modelo_;
    uint64_t cabeca_ = 0;  // the byte after the last one transferred
    double msBusca_ = 0, msTransferencia_ = 0;
    uint64_t buscas_ = 0, transferencias_ = 0;
};

}  // namespace tessivar
