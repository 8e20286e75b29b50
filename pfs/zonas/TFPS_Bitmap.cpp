/*
 * Keeps the zone bitmap of one piece in memory as 64-bit words, beside three masks of the same
 * size: blocked, owned and reserved zones. A zone may be handed out only when its bit is clear in
 * all four. Searches, counts and changes first load the bitmap through Garantir. Marking alters
 * the bitmap's words and writes the touched blocks through the partition, while the masks stay in
 * memory. A freed zone stays blocked until LiberarBloqueios, and a hint remembers where the search
 * for free runs should start.
 */
#include "pfs/zonas/TFPS_Bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "pfs/particao/TParticao.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Layout.h"
#include "pfs/zonas/Alocacao.h"

namespace tessivar {

// The words of the bitmap are its bytes as they lie on the disk.
static_assert(std::endian::native == std::endian::little);

namespace {
constexpr uint64_t kBitsPalavra = 64;
// One bit per zone, so a 1,024-byte block covers 8,192 zones: zone 8191 lies in block 0 and zone
// 8192 in block 1.
constexpr uint64_t kZonasPorBloco = 1024 * 8;
constexpr uint64_t kTudo = ~uint64_t{0};
}  // namespace

uint64_t TFPS_Bitmap::Bytes() const {
    return Layout::BytesBitmap(Particao.BytesPedaco(IndiceSub));
}

uint32_t TFPS_Bitmap::ZonasReservadas() const {
    const uint64_t bytes = Particao.BytesPedaco(IndiceSub);
    return IndiceSub == 0 ? Layout::ZonasUsadasPrincipal(bytes) : Layout::ZonasUsadasSub(bytes);
}

// The size is rounded up to whole 1,024-byte blocks, which Garantir needs to fill whole words and
// GravarBlocos to write a full last block.
Resultado<std::vector<uint8_t>> TFPS_Bitmap::Carregar() {
    std::vector<uint8_t> buffer(ArredondarPara(Bytes(), 1024));
    const auto s = Particao.LerPedaco(IndiceSub, uint64_t{ZonaInicial} * kBytesZona,
                                      std::as_writable_bytes(std::span(buffer)));
    if (!s)
        return EmContexto(std::move(Contexto(Etapa::LendoBitmap).Sub(IndiceSub).Particao(Particao.Nome())),
                          s.falha());
    return buffer;
}

Status TFPS_Bitmap::Garantir() {
    if (carregado_) return Ok();
    auto b = Carregar();
    if (!b) return b.falha();
    bits_.assign(b->size() / sizeof(uint64_t), 0);
    std::memcpy(bits_.data(), b->data(), b->size());
    // Masks that already have the right size are left alone, since what they hold cannot be read
    // back from the disk.
    if (bloqueio_.size() != bits_.size()) bloqueio_.assign(bits_.size(), 0);
    if (possuidas_.size() != bits_.size()) possuidas_.resize(bits_.size(), 0);
    if (reserva_.size() != bits_.size()) reserva_.assign(bits_.size(), 0);
    carregado_ = true;
    dica_ = ZonasReservadas();
    return Ok();
}

// Finds the first zone from `z` on that is available, or taken when `disponivel` is false. When
// there is none it returns the limit, the lower of `ate` and Zonas(), so callers compare with
// that.
uint64_t TFPS_Bitmap::Proxima(uint64_t z, bool disponivel, uint64_t ate) const {
    const uint64_t zonas = std::min<uint64_t>(Zonas(), ate);
    while (z < zonas) {
        const uint64_t w = z / kBitsPalavra;
        uint64_t ocupadas = bits_[w] | bloqueio_[w] | possuidas_[w] | reserva_[w];
        uint64_t procuradas = disponivel ? ~ocupadas : ocupadas;
        // Hides the zones of this word below `z`: for zone 70, word 1 is shifted by 6 and zones 64
        // to 69 drop out.
        procuradas &= kTudo << (z % kBitsPalavra);
        // The last word can have bits past the limit, hence the minimum: a hit at 110 with a limit
        // of 100 returns 100.
        if (procuradas != 0) return std::min(zonas, w * kBitsPalavra + std::countr_zero(procuradas));
        z = (w + 1) * kBitsPalavra;
    }
    return zonas;
}

// First fit: the lowest run long enough wins, and an empty optional, not a failure, says that none
// is. With free runs 10 to 12 and 20 to 29, asking for 4 gives 20, while the hint stays at 10 so
// that the short run can still serve a smaller request.
Resultado<std::optional<uint32_t>> TFPS_Bitmap::ProcurarCorrida(uint64_t quantidade) {
    TS_PROPAGAR(Garantir());
    uint64_t z = std::max(dica_, uint64_t{ZonasReservadas()});
    bool primeira = true;
    while (z < Zonas()) {
        const uint64_t inicio = Proxima(z, true);
        if (inicio >= Zonas()) break;
        // The search from the start moves the hint past zones that cannot be handed out.
        if (primeira) dica_ = inicio;
        primeira = false;
        const uint64_t fim = Proxima(inicio, false);
        if (fim - inicio >= quantidade) return std::optional<uint32_t>(static_cast<uint32_t>(inicio));
        z = fim;
    }
    return std::optional<uint32_t>{};
}

// Counts only the bitmap's own bits; the three masks play no part.
Resultado<uint32_t> TFPS_Bitmap::ContarUsadas() {
    TS_PROPAGAR(Garantir());
    uint64_t usadas = 0;
    const uint64_t bytes = Bytes();
    for (uint64_t w = 0; w * 8 < bytes; ++w) {
        uint64_t palavra = bits_[w];
        // Drops the padding past Bytes() in the last word: with 13 bytes, word 1 keeps its low 5
        // bytes, 40 bits.
        if ((w + 1) * 8 > bytes) palavra &= (uint64_t{1} << ((bytes - w * 8) * 8)) - 1;
        usadas += static_cast<uint64_t>(std::popcount(palavra));
    }
    return static_cast<uint32_t>(usadas);
}

Resultado<uint64_t> TFPS_Bitmap::ContarDisponiveis() {
    TS_PROPAGAR(Garantir());
    uint64_t n = 0;
    for (uint64_t z = Proxima(ZonasReservadas(), true); z < Zonas();) {
        const uint64_t fim = Proxima(z, false);
        n += fim - z;
        z = fim >= Zonas() ? fim : Proxima(fim, true);
    }
    return n;
}

Status TFPS_Bitmap::ListarLivres(std::vector<PfsSegment>& lista) {
    TS_PROPAGAR(Garantir());
    for (uint64_t z = Proxima(ZonasReservadas(), true); z < Zonas();) {
        const uint64_t fim = Proxima(z, false);
        // A segment's count has 16 bits, so a longer run is split: 70,000 free zones become
        // entries of 65,535 and 4,465.
        for (uint64_t inicio = z; inicio < fim; inicio += 0xFFFF)
            lista.push_back(PfsSegment::De(static_cast<uint32_t>(inicio), IndiceSub,
                                           static_cast<uint16_t>(std::min<uint64_t>(0xFFFF, fim - inicio))));
        z = fim >= Zonas() ? fim : Proxima(fim, true);
    }
    return Ok();
}

// `ultimaZona` is included. Whole blocks are written, so zones 8000 to 8200 write blocks 0 and 1.
Status TFPS_Bitmap::GravarBlocos(uint64_t primeiraZona, uint64_t ultimaZona) {
    for (uint64_t b = primeiraZona / kZonasPorBloco; b <= ultimaZona / kZonasPorBloco; ++b) {
        const uint64_t deslocamento = b * 1024;
        const auto bytes = std::as_bytes(std::span(bits_)).subspan(deslocamento, 1024);
        const auto s =
            Particao.GravarMeta(IndiceSub, uint64_t{ZonaInicial} * kBytesZona + deslocamento, bytes);
        if (!s)
            return EmContexto(
                std::move(Contexto(Etapa::GravandoBitmap).Sub(IndiceSub).Particao(Particao.Nome())),
                s.falha());
    }
    return Ok();
}

namespace {

// Calls f(first zone, end) for each run of `zonas` that lies in the bitmap's piece, after checking
// that it lies inside the bitmap.
template <class F>
Status NaPeca(const TFPS_Bitmap& b, std::span<const PfsSegment> zonas, F f) {
    for (const PfsSegment& s : zonas) {
        if (s.sub != b.IndiceSub || s.count == 0) continue;
        // The end is computed in 64 bits, so a run near the top of the 32-bit range cannot wrap
        // and pass the check below.
        const uint64_t inicio = s.zone, fim = uint64_t{s.zone} + s.count;
        if (fim > b.Zonas())
            return Falha(Codigo::ZonasForaDoBitmap).Zona(inicio).Ate(fim - 1).Sub(b.IndiceSub).Particao(b.Particao.Nome());
        TS_PROPAGAR(f(inicio, fim));
    }
    return Ok();
}

// Calls f(word, mask) for each zone of [inicio, fim).
template <class F>
void ParaCadaBit(uint64_t inicio, uint64_t fim, F f) {
    for (uint64_t z = inicio; z < fim; ++z) f(z / kBitsPalavra, uint64_t{1} << (z % kBitsPalavra));
}

}  // namespace

// Freeing also drops the ownership claim and blocks the zone, so its clear bit does not make it
// available yet. Marking as used leaves a reservation in place; that is undone by Reservar.
Status TFPS_Bitmap::MarcarZonas(std::span<const PfsSegment> zonas, bool usado) {
    TS_PROPAGAR(Garantir());
    return NaPeca(*this, zonas, [&](uint64_t inicio, uint64_t fim) -> Status {
        ParaCadaBit(inicio, fim, [&](uint64_t w, uint64_t m) {
            bits_[w] = usado ? bits_[w] | m : bits_[w] & ~m;
            if (!usado) possuidas_[w] &= ~m;
            if (!usado) bloqueio_[w] |= m;
        });
        if (!usado) temBloqueio_ = true;
        return GravarBlocos(inicio, fim - 1);
    });
}

// Bits past the last zone read as unmarked: with 100 zones, word 1 keeps its low 36 bits.
uint64_t TFPS_Bitmap::Marcadas(uint64_t w) const {
    const uint64_t primeira = w * kBitsPalavra, zonas = Zonas();
    if (primeira >= zonas) return 0;
    // Zones reserved by this session for changes not kept yet count as marked: they are its own.
    const uint64_t palavra = bits_[w] | reserva_[w];
    return zonas - primeira >= kBitsPalavra ? palavra : palavra & ((uint64_t{1} << (zonas - primeira)) - 1);
}

// Works a word at a time and stops at the first conflict; words claimed before it stay claimed. A
// zone already owned is reported ahead of a free one in the same word.
Resultado<std::optional<TFPS_Bitmap::Conflito>> TFPS_Bitmap::Reivindicar(uint64_t zona, uint64_t quantidade,
                                                                         bool conferir) {
    TS_PROPAGAR(Garantir());
    const uint64_t fim = zona + quantidade;
    for (uint64_t z = zona; z < fim;) {
        const uint64_t w = z / kBitsPalavra;
        if (w >= possuidas_.size()) return std::optional(Conflito{z, true});
        const uint64_t ate = std::min(fim, (w + 1) * kBitsPalavra);
        const uint64_t n = ate - z;
        // A full word is a case of its own because shifting by 64 is undefined. Claiming 10 zones
        // from 60 takes the top 4 bits of word 0, then the low 6 of word 1.
        const uint64_t mascara = (n == kBitsPalavra ? kTudo : (uint64_t{1} << n) - 1) << (z % kBitsPalavra);
        if (const uint64_t dupla = possuidas_[w] & mascara)
            return std::optional(Conflito{w * kBitsPalavra + std::countr_zero(dupla), false});
        if (const uint64_t livres = conferir ? mascara & ~Marcadas(w) : 0)
            return std::optional(Conflito{w * kBitsPalavra + std::countr_zero(livres), true});
        possuidas_[w] |= mascara;
        z = ate;
    }
    return std::optional<Conflito>{};
}

Resultado<std::optional<uint64_t>> TFPS_Bitmap::PossuidaLivre() {
    TS_PROPAGAR(Garantir());
    for (uint64_t w = 0; w < possuidas_.size(); ++w)
        if (const uint64_t livres = possuidas_[w] & ~Marcadas(w))
            return std::optional(w * kBitsPalavra + std::countr_zero(livres));
    return std::optional<uint64_t>{};
}

// Touches memory only: nothing is written to the disk.
Status TFPS_Bitmap::Reservar(std::span<const PfsSegment> zonas, bool reservar) {
    TS_PROPAGAR(Garantir());
    return NaPeca(*this, zonas, [&](uint64_t inicio, uint64_t fim) -> Status {
        ParaCadaBit(inicio, fim, [&](uint64_t w, uint64_t m) {
            reserva_[w] = reservar ? reserva_[w] | m : reserva_[w] & ~m;
        });
        // Zones handed back may be handed out again from the lowest.
        if (!reservar) dica_ = std::min<uint64_t>(dica_, inicio);
        return Ok();
    });
}

void TFPS_Bitmap::LiberarBloqueios() {
    if (!temBloqueio_) return;
    std::fill(bloqueio_.begin(), bloqueio_.end(), 0);
    temBloqueio_ = false;
    // Searches may have moved the hint past blocked zones, so it goes back to the first zone after
    // the structures.
    dica_ = ZonasReservadas();
}

// Marks only the inode's zones that lie in this piece; those in other pieces need a call on their
// own bitmaps.
Status TFPS_Bitmap::MarcarInode(const PfsInode& inode, bool usado) {
    auto segmentos = SegmentosDoInode(Particao, inode);
    if (!segmentos) return segmentos.falha();
    TS_PROPAGAR(ForaDasEstruturas(Particao, inode, *segmentos));
    return MarcarZonas(ZonasDoInode(inode, *segmentos), usado);
}

Resultado<bool> TFPS_Bitmap::Livre(uint32_t zona, uint32_t quantidade) {
    if (uint64_t{zona} + quantidade > Zonas() || zona < ZonasReservadas()) return false;
    TS_PROPAGAR(Garantir());
    const uint64_t fim = uint64_t{zona} + quantidade;
    // The search for a taken zone is bounded by `fim`, so reaching it means that the whole run is
    // available.
    return Proxima(zona, false, fim) >= fim;
}

}  // namespace tessivar
