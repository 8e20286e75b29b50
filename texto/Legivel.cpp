/*
 * Walks a byte string one UTF-8 sequence at a time, copying valid printable sequences whole and
 * escaping the rest byte by byte. The validity test needs an index below the size, which the loop
 * condition gives it.
 */
#include "texto/Legivel.h"

#include <cstdint>

#include <fmt/format.h>

namespace tessivar {

size_t SequenciaUtf8(std::string_view t, size_t i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(t[k]); };
    const uint8_t c = b(i);
    size_t n = 0;
    uint32_t minimo = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, minimo = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, minimo = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, minimo = 0x10000;
    else
        return 0;
    if (i + n > t.size()) return 0;
    // Keeps the lead byte's payload bits: for n = 3 the mask is 0x0F, so E2 starts the code point
    // as 2.
    uint32_t ponto = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        ponto = ponto << 6 | (b(i + k) & 0x3F);
    }
    const bool substituto = ponto >= 0xD800 && ponto <= 0xDFFF;
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused as overlong.
    return ponto < minimo || ponto > 0x10FFFF || substituto ? 0 : n;
}

std::string Legivel(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const auto u = static_cast<unsigned char>(bytes[i]);
        const size_t n = SequenciaUtf8(bytes, i);
        // A C1 control is the two bytes C2 80 to C2 9F.
        const bool c1 = n == 2 && u == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0;
        if (n == 0 || u < 0x20 || u == 0x7F || c1) {
            r += fmt::format("\\x{:02X}", u);
            // One byte is consumed, so the bytes after a broken lead are judged afresh.
            ++i;
            continue;
        }
        r.append(bytes.substr(i, n));
        i += n;
    }
    return r;
}

}  // namespace tessivar
