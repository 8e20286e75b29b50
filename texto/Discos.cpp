/*
 * Makes one text line per drive, with its bytes divided by 2^30 and rounded: 80000000000 bytes
 * give 74.5, shown as 75GB.
 */
#include "texto/Discos.h"

#include <fmt/format.h>

#include "texto/Numero.h"

namespace tessivar {

std::string LinhaDoDisco(const DiscoListado& d) {
    return fmt::format("HDD {} - ({}GB)", d.numero,
                       FormatarN(static_cast<double>(d.bytes) / 1073741824.0, 0));
}

void ListarDiscos(std::vector<std::string>& linhas) {
    // Emptied first, so a repeated call replaces the old lines.
    linhas.clear();
    for (const auto& d : DiscoApa::Discos()) linhas.push_back(LinhaDoDisco(d));
}

}  // namespace tessivar
