/*
 * Forwards transfers to the wrapped device and, for those that succeed, adds up the time a disk
 * model gives them, measuring each seek from where the previous transfer ended.
 */
#include "disk/DispositivoSimulado.h"

namespace tessivar {

void DispositivoSimulado::Contar(uint64_t posicao, uint64_t bytes) {
    const uint64_t distancia = posicao > cabeca_ ? posicao - cabeca_ : cabeca_ - posicao;
    // After 4096 bytes at 0, a transfer at 4096 has distance 0 and is no seek.
    if (distancia != 0) ++buscas_;
    ++transferencias_;
    msBusca_ += modelo_.MsBusca(distancia, Tamanho());
    msTransferencia_ += modelo_.MsTransferencia(bytes);
    cabeca_ = posicao + bytes;
}

Status DispositivoSimulado::LerSetores(uint64_t posicao, std::span<std::byte> destino) {
    TS_PROPAGAR(base_.LerSetores(posicao, destino));
    Contar(posicao, destino.size());
    return Ok();
}

Status DispositivoSimulado::GravarSetores(uint64_t posicao, std::span<const std::byte> origem) {
    TS_PROPAGAR(base_.GravarSetores(posicao, origem));
    Contar(posicao, origem.size());
    return Ok();
}

void DispositivoSimulado::Zerar() {
    // The head stays where it was, so the next distance is still measured from there.
    msBusca_ = msTransferencia_ = 0;
    buscas_ = transferencias_ = 0;
}

}  // namespace tessivar
