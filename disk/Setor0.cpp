/*
 * Builds the header of an empty map, classifies a sector 0 already read, and lists what the
 * console would refuse in it. The signature is written and checked at the same byte position, so a
 * header built here passes that check. Nothing here reads or writes a disk.
 */
#include "disk/Setor0.h"

#include <algorithm>
#include <cstring>

namespace tessivar {

namespace {

template <class T>
void Colocar(ApaHeader& h, size_t posicao, const T& valor) {
    std::memcpy(BytesDe(h).data() + posicao, &valor, sizeof valor);
}

}  // namespace

ApaHeader CabecalhoMbr(const PfsTime& criado) {
    ApaHeader h{};
    h.magic = kApaMagic;
    h.DefinirNome("__mbr");
    std::copy(kSenhaMbr.begin(), kSenhaMbr.end(), h.passwords.begin());
    std::copy(kSenhaMbr.begin(), kSenhaMbr.end(), h.passwords.begin() + 8);
    h.length = kSetoresMbr;
    h.type = kApaTipoMbr;
    h.created = criado;
    std::memcpy(BytesDe(h).data() + kPosicaoAssinatura, kAssinaturaConsole.data(), kAssinaturaConsole.size());
    U32 versao;
    versao = 2;
    Colocar(h, kPosicaoVersaoMbr, versao);
    Colocar(h, kPosicaoCriadoMbr, criado);
    // Comes last, once every field has its value: a later change to the header would leave the
    // checksum stale.
    ApaChecksum(h);
    return h;
}

ConteudoSetor0 Classificar(const ApaHeader& setor0) {
    if (setor0.magic == kApaMagic && setor0.Nome() == "__mbr") return ConteudoSetor0::MapaApa;
    // Only the first 512 bytes are tested for zeros. A sector with the right magic but another
    // name ends up as Outro.
    const auto setor = BytesDe(setor0).first(kBytesSetor);
    const bool zerado =
        std::all_of(setor.begin(), setor.end(), [](std::byte b) { return b == std::byte{0}; });
    return zerado ? ConteudoSetor0::Zerado : ConteudoSetor0::Outro;
}

std::vector<Falha> RecusasDoConsole(const ApaHeader& setor0, std::span<const std::byte> setores6e7) {
    std::vector<Falha> r;
    const auto bytes = BytesDe(setor0);
    if (std::memcmp(bytes.data() + kPosicaoAssinatura, kAssinaturaConsole.data(),
                    kAssinaturaConsole.size()) != 0)
        r.push_back(std::move(Falha(Codigo::Setor0SemAssinatura)
                                  .Posicao(kPosicaoAssinatura)
                                  .Nome(std::string(kAssinaturaConsole))));
    // A span too short for a sector skips that sector without a failure, so an empty one leaves
    // only the signature check.
    for (size_t s = 0; s < 2 && setores6e7.size() >= (s + 1) * kBytesSetor; ++s) {
        const auto setor = setores6e7.subspan(s * kBytesSetor, kBytesSetor);
        // The search starts at the second word and stops at the first that is not zero, giving at
        // most one failure per sector. Data at byte 8 of sector 7 is found with s = 1 and w = 2,
        // and reported as sector 7, position 8.
        for (size_t w = 1; w < kBytesSetor / 4; ++w) {
            if (RegistroDe<U32>(setor.subspan(w * 4)) == 0u) continue;
            r.push_back(
                std::move(Falha(Codigo::Setor0ComDados).Setor(kPrimeiroSetorVazio + s).Posicao(w * 4)));
            break;
        }
    }
    return r;
}

}  // namespace tessivar
