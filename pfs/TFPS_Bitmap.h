#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/Registros.h"

namespace tessivar {

class TParticao;

// The zone bitmap of one piece of a partition: one bit per zone of the piece (bit z mod 8 of
// byte z div 8), 1 = in use. Nothing is cached: every operation reads the bitmap from the disk.
class TFPS_Bitmap {
  public:
    TFPS_Bitmap(TParticao& particao, uint32_t zonaInicial, uint8_t indiceSub)
        : Particao(particao), IndiceSub(indiceSub), ZonaInicial(zonaInicial) {}

    TParticao& Particao;
    uint8_t IndiceSub;
    uint32_t ZonaInicial;

    // The bitmap's length in bytes (one bit for each zone of its piece).
    uint64_t Bytes() const;
    uint64_t Zonas() const { return Bytes() * 8; }

    // The whole bitmap; the buffer is rounded up to whole KiB blocks, the bytes past the
    // bitmap's length as they lie on the disk.
    Resultado<std::vector<uint8_t>> Carregar();
    // Writes the buffer back over the bitmap.
    Status Salvar(std::span<const uint8_t> buffer);
    // Writes only the 1 KiB blocks in which the buffer differs from `lido`, as read before.
    Status SalvarAlterados(std::span<const uint8_t> buffer, std::span<const uint8_t> lido);

    Resultado<uint32_t> ContarUsadas();
    // Appends this bitmap's free runs (at most 65,535 zones each) in ascending zone order.
    // The zones a format reserves for the layout count as used whatever their bits say.
    Status ListarLivres(std::vector<PfsSegment>& lista);
    // Sets or clears the bits of the given runs that lie in this piece, and writes the bitmap
    // back when a bit changed.
    Status MarcarZonas(std::span<const PfsSegment> zonas, bool usado);
    // Sets or clears every zone the inode owns that lies in this piece: its own, its data runs
    // and its extra descriptors.
    Status MarcarInode(const PfsInode& inode, bool usado);
    // Whether every zone of the run is free.
    Resultado<bool> Livre(uint32_t zona, uint32_t quantidade);

    // The first zones of the piece that its layout keeps (header, superblock, bitmap, log).
    uint32_t ZonasReservadas() const;
};

// A bit of a loaded bitmap.
inline bool BitUsado(std::span<const uint8_t> b, uint64_t zona) {
    return (b[zona / 8] >> (zona % 8)) & 1;
}
inline void MarcarBit(std::span<uint8_t> b, uint64_t zona, bool usado) {
    const auto mascara = static_cast<uint8_t>(1u << (zona % 8));
    b[zona / 8] = static_cast<uint8_t>(usado ? b[zona / 8] | mascara : b[zona / 8] & ~mascara);
}

}  // namespace tessivar
