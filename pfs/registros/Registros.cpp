/*
 * Sets and checks the checksums of 1024-byte inode and descriptor records, and lays out a new
 * inode's zone.
 */
#include "pfs/registros/Registros.h"

#include <cstring>

namespace tessivar {

void PfsChecksum(PfsInode& inode) {
    inode.checksum = SomaPalavras(BytesDe(inode));
}
std::vector<std::byte> ZonaDoInode(PfsInode& inode) {
    PfsChecksum(inode);
    std::vector<std::byte> zona(2048);
    std::memcpy(zona.data(), &inode, sizeof inode);
    // 0x0400 is 1024, the length of the whole area.
    zona[1024 + 3] = std::byte{0x04};  // 0x0400 at bytes 2-3 of the area
    return zona;
}

void PfsChecksum(PfsDescritor& d) {
    d.checksum = SomaPalavras(BytesDe(d));
}

bool PfsChecksumCorreto(std::span<const std::byte, 1024> registro) {
    // Both record types keep their checksum in the first word.
    return RegistroDe<U32>(registro) == SomaPalavras(registro);
}

}  // namespace tessivar
