#pragma once

#include <algorithm>
#include <cstdint>

#include "disk/Bytes.h"

namespace tessivar {

// Where a formatted piece keeps its structures. A bitmap has one bit per zone of its piece; B
// zones are set aside for it, counted the way the console's driver counts them.
struct Layout {
    static constexpr uint32_t kZonaSuperbloco = 512;
    static constexpr uint32_t kZonaBitmapPrincipal = 513;
    static constexpr uint32_t kZonaBitmapSub = 1;
    static constexpr uint32_t kZonasLog = 16;
    // Earlier versions of this tool marked zones 0 to 640 of every main piece used.
    static constexpr uint32_t kZonasMarcadasAntes = 641;

    // B: from the piece's zones z, c = z / 8 + z mod 8 and s = c / 512 + c mod 512, then s / 16
    // rounded up. Not a plain rounding up of the bitmap's size: a piece of 128 MiB or more gets
    // max(1, size / 512 MiB), but one of 8 MiB gets 8 and one of 16 MiB 16 (32 and 64 MiB: 1).
    static constexpr uint32_t ZonasBitmap(uint64_t bytesPedaco) {
        const uint64_t zonas = bytesPedaco / kBytesZona;
        const uint64_t c = zonas / 8 + zonas % 8;
        const uint64_t s = c / 512 + c % 512;
        return static_cast<uint32_t>(s / 16 + (s % 16 != 0));
    }
    static constexpr uint64_t BytesBitmap(uint64_t bytesPedaco) { return bytesPedaco / 65536; }

    // Main piece.
    static constexpr uint32_t ZonaLog(uint64_t bytes) { return kZonaBitmapPrincipal + ZonasBitmap(bytes); }
    static constexpr uint32_t ZonaRaiz(uint64_t bytes) { return ZonaLog(bytes) + kZonasLog; }
    static constexpr uint32_t ZonaDadosRaiz(uint64_t bytes) { return ZonaRaiz(bytes) + 1; }
    // Zones 0 .. this - 1 are marked used by a format: up to the root folder's data zone.
    static constexpr uint32_t ZonasUsadasPrincipal(uint64_t bytes) { return ZonaDadosRaiz(bytes) + 1; }
    // The zones a piece's own structures take, from zone 0: the main piece's first 4 MiB,
    // superblock, bitmap and log (up to the root folder); a sub-partition's header and bitmap.
    // Nothing else is ever placed or written there.
    static constexpr uint32_t ZonasDaEstrutura(uint8_t sub, uint64_t bytes) {
        return sub == 0 ? ZonaRaiz(bytes) : kZonaBitmapSub + ZonasBitmap(bytes);
    }
    // Sub-partition: its header zone and its bitmap.
    static constexpr uint32_t ZonasUsadasSub(uint64_t bytes) { return kZonaBitmapSub + ZonasBitmap(bytes); }
};

static_assert(Layout::ZonaLog(128ull << 20) == 514 && Layout::ZonaRaiz(128ull << 20) == 530);
static_assert(Layout::ZonaRaiz(1ull << 30) == 531 && Layout::ZonasUsadasPrincipal(1ull << 30) == 533);
static_assert(Layout::ZonasUsadasPrincipal(4ull << 30) == 539);
static_assert(Layout::ZonasUsadasSub(128ull << 20) == 2);
static_assert(Layout::ZonasBitmap(8ull << 20) == 8 && Layout::ZonasBitmap(16ull << 20) == 16);
static_assert(Layout::ZonasBitmap(32ull << 20) == 1 && Layout::ZonasBitmap(64ull << 20) == 1);
static_assert(Layout::ZonasBitmap(512ull << 20) == 1 && Layout::ZonasBitmap(1ull << 30) == 2);
static_assert(Layout::ZonasBitmap(32ull << 30) == 64);

}  // namespace tessivar
