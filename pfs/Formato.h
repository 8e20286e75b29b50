#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pfs/Registros.h"

namespace tessivar {

// The five fixed blocks of the format image of a main piece of up to 512 MiB.
PfsSuperblock SuperblocoFormato(uint64_t bytesPrincipal, uint8_t qtdSub);
PfsInode InodeRaizFormato(uint64_t bytesPrincipal);
std::array<std::byte, 512> DadosRaizFormato(uint32_t zonaRaiz);

// The bytes a format writes into a main piece, from zone 512 to the end of the root's data
// zone: superblock, the whole bitmap, the clean log, the root inode and its data.
std::vector<std::byte> ImagemPrincipal(uint64_t bytesPrincipal, uint8_t qtdSub);
// The bitmap a format writes at zone 1 of a sub-partition: its header zone and its bitmap's own
// zones marked used.
std::vector<std::byte> BitmapSubFormato(uint64_t bytesSub);

}  // namespace tessivar
