/*
 * Records what is asked of the wrapped device in one list, in call order, and forwards it; the
 * queries filter or sum that list, which grows until it is cleared.
 */
#include "disk/DispositivoContador.h"

#include <algorithm>

namespace tessivar {

Status DispositivoContador::LerSetores(uint64_t posicao, std::span<std::byte> destino) {
    // Noted before the base answers, so a refused or failed read is kept too.
    transferencias_.push_back({Sentido::Leitura, posicao, destino.size()});
    return base_.LerSetores(posicao, destino);
}

Status DispositivoContador::GravarSetores(uint64_t posicao, std::span<const std::byte> origem) {
    transferencias_.push_back({Sentido::Gravacao, posicao, origem.size()});
    return base_.GravarSetores(posicao, origem);
}

void DispositivoContador::Antecipar(uint64_t posicao, uint64_t bytes) {
    transferencias_.push_back({Sentido::Antecipacao, posicao, bytes});
    base_.Antecipar(posicao, bytes);
}

Resultado<uint64_t> DispositivoContador::CopiarParaArquivo(uint64_t posicao, uint64_t bytes, int fdDestino) {
    auto copiado = base_.CopiarParaArquivo(posicao, bytes, fdDestino);
    // Only the bytes really copied count: if 4096 of 8192 are copied, the caller reads the other
    // 4096 through `LerSetores`, which records them itself.
    if (copiado && *copiado > 0) transferencias_.push_back({Sentido::Leitura, posicao, *copiado});
    return copiado;
}

std::vector<Transferencia> DispositivoContador::De(Sentido s) const {
    std::vector<Transferencia> r;
    std::copy_if(transferencias_.begin(), transferencias_.end(), std::back_inserter(r),
                 [s](const Transferencia& t) { return t.sentido == s; });
    return r;
}

uint64_t DispositivoContador::BytesLidos() const {
    uint64_t n = 0;
    for (const Transferencia& t : Leituras()) n += t.bytes;
    return n;
}

// Zero when no read was recorded.
uint64_t DispositivoContador::MaiorLeitura() const {
    uint64_t n = 0;
    for (const Transferencia& t : Leituras()) n = std::max(n, t.bytes);
    return n;
}

}  // namespace tessivar
