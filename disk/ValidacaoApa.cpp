/*
 * Checks an APA header against its place on the disk and reads the pending count of the APA log,
 * using the other fields only when the magic matches.
 */
#include "disk/ValidacaoApa.h"

#include "disk/Setor0.h"

namespace tessivar {

DefeitosCabecalhoApa ValidarCabecalhoApa(const ApaHeader& h, uint32_t setor, uint64_t setoresDisco) {
    DefeitosCabecalhoApa d;
    if (h.magic != kApaMagic) {
        d.semAssinatura = true;
        return d;
    }
    d.somaErrada = !ApaChecksumCorreto(h);
    d.inicioErrado = h.start != setor;
    d.pedacoVazio = h.length == 0;
    // The sum is taken in 64 bits, so a start near the top of the 32-bit range cannot wrap round
    // and pass.
    d.foraDoDisco = !d.pedacoVazio && uint64_t{setor} + h.length > setoresDisco;
    d.tabelaGrande = h.subCount > kApaMaxSubs;
    return d;
}

uint32_t EntradasPendentesDiarioApa(std::span<const std::byte, kBytesSetor> setor) {
    const auto magic = RegistroDe<U32>(setor);
    // The count is signed on the disk: the console replays nothing when it is not positive.
    const auto quantidade = static_cast<int32_t>(static_cast<uint32_t>(RegistroDe<U32>(setor.subspan(4))));
    if (magic != kMagicDiarioApa || quantidade <= 0) return 0;
    return static_cast<uint32_t>(quantidade);
}

}  // namespace tessivar
