#include "disk/ApaHeader.h"

#include <algorithm>
#include <cstring>

namespace tessivar {

std::string ApaHeader::Nome() const {
    const auto fim = std::find(name.begin(), name.end(), '\0');
    return std::string(name.begin(), fim);
}

void ApaHeader::DefinirNome(std::string_view nome) {
    // The bytes behind the terminator keep their values; a 32-byte name has no terminator.
    const size_t n = std::min(nome.size(), name.size());
    std::memcpy(name.data(), nome.data(), n);
    if (n < name.size()) name[n] = '\0';
}

void ApaChecksum(ApaHeader& h) {
    // The sum skips the checksum word itself, so its old value does not matter; call this after
    // the last change to the header.
    h.checksum = SomaPalavras(BytesDe(h));
}

bool ApaChecksumCorreto(const ApaHeader& h) {
    return h.checksum == SomaPalavras(BytesDe(h));
}

}  // namespace tessivar
