/*
 * Reads and changes the bits that say which zones of one partition piece are in use. Each
 * operation loads the whole bitmap through Carregar and works on that copy; changes go back
 * through GravarMeta, block by block where the bytes differ. Bit positions are zone numbers within
 * the piece, and segments of other pieces are skipped when marking. The zones reserved for the
 * layout are never offered as free.
 */
#include "pfs/TFPS_Bitmap.h"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "disk/TParticao.h"
#include "pfs/Alocacao.h"
#include "pfs/Inodes.h"
#include "pfs/Layout.h"

namespace tessivar {

uint64_t TFPS_Bitmap::Bytes() const {
    return Layout::BytesBitmap(Particao.BytesPedaco(IndiceSub));
}

uint32_t TFPS_Bitmap::ZonasReservadas() const {
    return Layout::ZonasDaEstrutura(IndiceSub, Particao.BytesPedaco(IndiceSub));
}

Resultado<std::vector<uint8_t>> TFPS_Bitmap::Carregar() {
    // Rounded up to whole 1024-byte blocks: a bitmap of 1500 bytes gets a buffer of 2048, so users
    // of the buffer must stop at Bytes() themselves.
    std::vector<uint8_t> buffer(ArredondarPara(Bytes(), 1024));
    const auto s = Particao.LerPedaco(IndiceSub, uint64_t{ZonaInicial} * kBytesZona,
                                      std::as_writable_bytes(std::span(buffer)));
    if (!s)
        return EmContexto(fmt::format("lendo o bitmap da sub-partição {} de {}", IndiceSub, Particao.Nome),
                          s.falha());
    return buffer;
}

Status TFPS_Bitmap::Salvar(std::span<const uint8_t> buffer) {
    const auto s = Particao.GravarMeta(IndiceSub, uint64_t{ZonaInicial} * kBytesZona, std::as_bytes(buffer));
    if (!s)
        return EmContexto(fmt::format("gravando o bitmap da sub-partição {} de {}", IndiceSub, Particao.Nome),
                          s.falha());
    return Ok();
}

// `lido` must be at least as long as the buffer, because each block is compared at the same offset
// in both.
Status TFPS_Bitmap::SalvarAlterados(std::span<const uint8_t> buffer, std::span<const uint8_t> lido) {
    for (size_t b = 0; b < buffer.size(); b += 1024) {
        const size_t n = std::min<size_t>(1024, buffer.size() - b);
        if (std::equal(buffer.begin() + static_cast<std::ptrdiff_t>(b),
                       buffer.begin() + static_cast<std::ptrdiff_t>(b + n),
                       lido.begin() + static_cast<std::ptrdiff_t>(b)))
            continue;
        const auto s = Particao.GravarMeta(IndiceSub, uint64_t{ZonaInicial} * kBytesZona + b,
                                           std::as_bytes(buffer.subspan(b, n)));
        if (!s)
            return EmContexto(
                fmt::format("gravando o bitmap da sub-partição {} de {}", IndiceSub, Particao.Nome),
                s.falha());
    }
    return Ok();
}

Resultado<uint32_t> TFPS_Bitmap::ContarUsadas() {
    auto b = Carregar();
    if (!b) return b.falha();
    uint64_t usadas = 0;
    // Stops at Bytes(), so the padding read with the last block is not counted.
    for (uint64_t i = 0; i < Bytes(); ++i) usadas += static_cast<uint64_t>(std::popcount((*b)[i]));
    return static_cast<uint32_t>(usadas);
}

Status TFPS_Bitmap::ListarLivres(std::vector<PfsSegment>& lista) {
    auto b = Carregar();
    if (!b) return b.falha();
    const uint64_t zonas = Zonas(), reservadas = ZonasReservadas();
    uint32_t inicio = 0, quantidade = 0;
    // A used or reserved zone closes the current run. With 16 zones, 10 reserved and zone 12 in
    // use, the list gets 2 zones from 10 and 3 zones from 13.
    for (uint64_t z = 0; z < zonas; ++z) {
        if (z < reservadas || BitUsado(*b, z)) {
            if (quantidade > 0)
                lista.push_back(PfsSegment::De(inicio, IndiceSub, static_cast<uint16_t>(quantidade)));
            quantidade = 0;
            continue;
        }
        if (quantidade == 0) inicio = static_cast<uint32_t>(z);
        if (quantidade == 65535) {
            // The run is full; this zone belongs to no run and the next free one starts anew.
            lista.push_back(PfsSegment::De(inicio, IndiceSub, 65535));
            quantidade = 0;
        } else {
            ++quantidade;
        }
    }
    // A run that reaches the end of the piece meets no used zone to close it, so it is added here.
    if (quantidade > 0) lista.push_back(PfsSegment::De(inicio, IndiceSub, static_cast<uint16_t>(quantidade)));
    return Ok();
}

Status TFPS_Bitmap::MarcarZonas(std::span<const PfsSegment> zonas, bool usado) {
    auto b = Carregar();
    if (!b) return b.falha();
    const std::vector<uint8_t> lido = *b;
    for (const PfsSegment& s : zonas) {
        if (s.sub != IndiceSub || s.count == 0) continue;
        // The sum is widened to 64 bits so it cannot wrap. A run out of range returns before
        // anything is saved, so the runs marked before it change only the local copy.
        if (uint64_t{s.zone} + s.count > Zonas())
            return Falha{fmt::format("zonas {} a {} fora do bitmap da sub-partição {} de {}",
                                     static_cast<uint32_t>(s.zone), s.zone + s.count - 1u, IndiceSub,
                                     Particao.Nome)};
        for (uint64_t z = s.zone; z < uint64_t{s.zone} + s.count; ++z) MarcarBit(*b, z, usado);
    }
    // Bits that already had the wanted value leave their block equal to `lido`, so marking the
    // same zones twice writes nothing the second time.
    return SalvarAlterados(*b, lido);
}

Status TFPS_Bitmap::MarcarInode(const PfsInode& inode, bool usado) {
    auto segmentos = LerSegmentos(Particao, inode);
    if (!segmentos) return segmentos.falha();
    return MarcarZonas(ZonasDoInode(inode, *segmentos), usado);
}

Resultado<bool> TFPS_Bitmap::Livre(uint32_t zona, uint32_t quantidade) {
    // A run that leaves the piece or begins in the reserved zones is answered as not free, without
    // reading the bitmap; a failure means only that the read failed.
    if (uint64_t{zona} + quantidade > Zonas() || zona < ZonasReservadas()) return false;
    auto b = Carregar();
    if (!b) return b.falha();
    for (uint64_t z = zona; z < uint64_t{zona} + quantidade; ++z)
        if (BitUsado(*b, z)) return false;
    return true;
}

}  // namespace tessivar
