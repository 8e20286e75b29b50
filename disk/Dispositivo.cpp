/*
 * Checks a transfer's alignment and bounds before a device performs it, with failure codes that
 * tell a read from a write.
 */
#include "disk/Dispositivo.h"

#include "disk/Bytes.h"

namespace tessivar {

Status Dispositivo::VerificarTransferencia(Operacao operacao, uint64_t posicao, size_t bytes) const {
    const bool leitura = operacao == Operacao::Leitura;
    if (posicao % kBytesSetor != 0 || bytes % kBytesSetor != 0)
        return Falha(leitura ? Codigo::LeituraDesalinhada : Codigo::GravacaoDesalinhada)
            .Arquivo(Nome())
            .Posicao(posicao)
            .Bytes(bytes);
    const uint64_t tamanho = Tamanho();
    // Subtracting avoids the overflow that `posicao + bytes` could have; the first test keeps
    // `tamanho - posicao` from wrapping.
    if (posicao > tamanho || bytes > tamanho - posicao)
        return Falha(leitura ? Codigo::LeituraForaDoDisco : Codigo::GravacaoForaDoDisco)
            .Arquivo(Nome())
            .Posicao(posicao)
            .Bytes(bytes)
            .Maximo(tamanho);
    return Ok();
}

}  // namespace tessivar
