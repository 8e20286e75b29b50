// Symbolic links: the target kept inside the inode.
#include <cstring>

#include <fmt/format.h>

#include "pfs/registros/Inodes.h"

namespace tessivar {

void GuardarAlvoLink(PfsInode& inode, std::string_view alvo) {
    auto bytes = BytesDe(inode).subspan(kInicioAlvoLink, kMaxAlvoLink + 1);
    std::fill(bytes.begin(), bytes.end(), std::byte{0});
    std::memcpy(bytes.data(), alvo.data(), std::min(alvo.size(), kMaxAlvoLink));
}

Resultado<std::string> AlvoDoLink(const PfsInode& inode) {
    const auto bytes = BytesDe(inode).subspan(kInicioAlvoLink, kMaxAlvoLink + 1);
    const auto* texto = reinterpret_cast<const char*>(bytes.data());
    const size_t n = strnlen(texto, bytes.size());
    if (n == bytes.size()) return Falha{"o destino do link não termina dentro do inode"};
    if (inode.size != 0 || inode.segmentCount != 1 || inode.zoneCount != 1)
        return Falha{fmt::format("o link tem tamanho {}, {} segmentos e {} zonas (esperados 0, 1 e 1)",
                                 static_cast<uint64_t>(inode.size), static_cast<uint32_t>(inode.segmentCount),
                                 static_cast<uint32_t>(inode.zoneCount))};
    return std::string(texto, n);
}

}  // namespace tessivar
