#include "pfs/registros/Registros.h"

namespace tessivar {

void PfsChecksum(PfsInode& inode) {
    inode.checksum = SomaPalavras(BytesDe(inode));
}
void PfsChecksum(PfsDescritor& d) {
    d.checksum = SomaPalavras(BytesDe(d));
}

bool PfsChecksumCorreto(std::span<const std::byte, 1024> registro) {
    return RegistroDe<U32>(registro) == SomaPalavras(registro);
}

}  // namespace tessivar
