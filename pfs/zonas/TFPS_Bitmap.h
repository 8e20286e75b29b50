#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

class TParticao;

// The zone bitmap of one piece of a partition: one bit per zone of the piece (bit z mod 8 of
// byte z div 8), 1 = in use. It is read once per mount and kept in memory; every mark and free
// changes the memory and puts the 1 KiB blocks that changed into the open batch (pfs/diario/Lote.h).
// Zones freed while a batch is open are not handed out again until it is on the disk: a new
// file's contents are written straight to its zones, and they must not land on a file that the
// disk still names.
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

    // The whole bitmap as the disk (and the open batch) hold it; the buffer is rounded up to
    // whole KiB blocks, the bytes past the bitmap's length as they lie on the disk.
    Resultado<std::vector<uint8_t>> Carregar();

    Resultado<uint32_t> ContarUsadas();
    // Appends this bitmap's free runs (at most 65,535 zones each) in ascending zone order.
    // The zones a format reserves for the layout count as used whatever their bits say, and so
    // do zones freed by a batch not yet on the disk.
    Status ListarLivres(std::vector<PfsSegment>& lista);
    // Sets or clears the bits of the given runs that lie in this piece, and writes the blocks
    // that changed; cleared zones are no longer claimed.
    Status MarcarZonas(std::span<const PfsSegment> zonas, bool usado);
    // Sets or clears every zone the inode owns that lies in this piece: its own, its data runs
    // and its extra descriptors.
    Status MarcarInode(const PfsInode& inode, bool usado);
    // Holds zones of this piece back from being handed out, or hands them back, without marking
    // them: the zones a file open for writing has taken, which nothing on the disk names before
    // its inode is kept.
    Status Reservar(std::span<const PfsSegment> zonas, bool reservar);
    // Whether every zone of the run may be handed out.
    Resultado<bool> Livre(uint32_t zona, uint32_t quantidade);
    // The first zone of the first run of at least `quantidade` zones that may be handed out;
    // nothing when there is none.
    Resultado<std::optional<uint32_t>> ProcurarCorrida(uint64_t quantidade);
    // Zones that may be handed out.
    Resultado<uint64_t> ContarDisponiveis();

    // The first zones of the piece that its layout keeps and that nothing is ever given: header,
    // superblock, bitmap and log, and on the main piece the root folder's first two zones.
    uint32_t ZonasReservadas() const;

    // Zones that what the session has read owns (see pfs/PosseZonas.h): never handed out, whatever
    // the bitmap says; a free forgets them. A claim records the run and gives the first of its zones
    // that was already owned or, when `conferir`, that the bitmap shows free (as it shows every
    // zone past its bits).
    struct Conflito {
        uint64_t zona;
        bool livre;  // free in the bitmap; else owned twice
    };
    Resultado<std::optional<Conflito>> Reivindicar(uint64_t zona, uint64_t quantidade, bool conferir);
    // The first zone owned that the bitmap shows free; nothing when there is none.
    Resultado<std::optional<uint64_t>> PossuidaLivre();
    // No zone is claimed any more (a new file system).
    void EsquecerPosse() { std::fill(possuidas_.begin(), possuidas_.end(), 0); }

    // Forgets what memory holds (after a change that did not reach the disk): the next use
    // reads the bitmap again.
    void Descartar() { carregado_ = false; }
    // The zones freed by batches now on the disk may be handed out again.
    void LiberarBloqueios();

  private:
    Status Garantir();
    // The first zone from `z` whose availability is `disponivel`, looking no further than `ate`;
    // min(Zonas(), ate) when none.
    uint64_t Proxima(uint64_t z, bool disponivel, uint64_t ate = std::numeric_limits<uint64_t>::max()) const;
    Status GravarBlocos(uint64_t primeiraZona, uint64_t ultimaZona);
    // The zones of word w that the bitmap marks or this session reserved, none past its last zone.
    uint64_t Marcadas(uint64_t w) const;

    bool carregado_ = false;
    std::vector<uint64_t> bits_;      // the bitmap, word w holding zones 64w..64w+63
    std::vector<uint64_t> bloqueio_;  // zones freed by a batch not yet on the disk
    std::vector<uint64_t> possuidas_;  // zones claimed (see Reivindicar)
    std::vector<uint64_t> reserva_;    // zones taken by files open for writing, not yet marked
    bool temBloqueio_ = false;
    uint64_t dica_ = 0;  // no zone below it may be handed out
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
