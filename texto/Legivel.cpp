#include "texto/Legivel.h"

#include <fmt/format.h>

namespace tessivar {

std::string Legivel(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            r += fmt::format("\\x{:02X}", u);
        else
            r += c;
    }
    return r;
}

}  // namespace tessivar
