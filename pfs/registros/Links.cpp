// Symbolic links: the target kept inside the inode.
#include <cstring>

#include "pfs/registros/Inodes.h"

namespace tessivar {

// Overwrites the segment entries after the inode's own, so it suits only an inode without data.
void GuardarAlvoLink(PfsInode& inode, std::string_view alvo) {
    auto bytes = BytesDe(inode).subspan(kInicioAlvoLink, kMaxAlvoLink + 1);
    // Clears all 904 bytes first: this ends the target with a zero and leaves nothing of an older
    // one.
    std::fill(bytes.begin(), bytes.end(), std::byte{0});
    // Cuts a longer target at 903 bytes without a failure.
    std::memcpy(bytes.data(), alvo.data(), std::min(alvo.size(), kMaxAlvoLink));
}

Resultado<std::string> AlvoDoLink(const PfsInode& inode) {
    const auto bytes = BytesDe(inode).subspan(kInicioAlvoLink, kMaxAlvoLink + 1);
    const auto* texto = reinterpret_cast<const char*>(bytes.data());
    const size_t n = strnlen(texto, bytes.size());
    // No zero was found in the 904 bytes.
    if (n == bytes.size()) return Falha(Codigo::AlvoSemFim);
    if (inode.size != 0 || inode.segmentCount != 1 || inode.zoneCount != 1)
        return Falha(Codigo::LinkComDados)
            .Bytes(inode.size)
            .Quantidade(inode.segmentCount)
            .Valor(inode.zoneCount);
    return std::string(texto, n);
}

}  // namespace tessivar
