/*
 * Refuses a misaligned or out-of-range transfer before any storage is touched, naming the
 * operation, size and position in the failure.
 */
#include "disk/Dispositivo.h"

#include <fmt/format.h>

#include "disk/Bytes.h"

namespace tessivar {

Status Dispositivo::VerificarTransferencia(const char* operacao, uint64_t posicao, size_t bytes) const {
    if (posicao % kBytesSetor != 0 || bytes % kBytesSetor != 0)
        return Falha{fmt::format("{} de {} bytes na posição {} de {}: não é um múltiplo de setores", operacao,
                                 bytes, posicao, Nome())};
    const uint64_t tamanho = Tamanho();
    // Subtracting after the first test avoids an overflow of posicao + bytes; an empty transfer
    // exactly at the end passes.
    if (posicao > tamanho || bytes > tamanho - posicao)
        return Falha{fmt::format("{} de {} bytes na posição {} de {}: fora do disco ({} bytes)", operacao,
                                 bytes, posicao, Nome(), tamanho)};
    return Ok();
}

}  // namespace tessivar
