#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pfs/registros/Registros.h"

namespace tessivar {

// Offset 8 of the superblocks the console's driver writes.
inline constexpr uint32_t kPfsVersaoDriver = 0x202;

// The records of an empty file system on a main piece of that size.
PfsSuperblock SuperblocoFormato(uint64_t bytesPrincipal, uint8_t qtdSub);
PfsInode InodeRaizFormato(uint64_t bytesPrincipal, const PfsTime& agora);
std::array<std::byte, 512> DadosRaizFormato(uint32_t zonaRaiz);

// The bytes a format writes into a main piece, from zone 512 to the end of the root's data
// zone: superblock, the whole bitmap, the clean log, the root inode and its data.
std::vector<std::byte> ImagemPrincipal(uint64_t bytesPrincipal, uint8_t qtdSub, const PfsTime& agora);
// The bitmap a format writes at zone 1 of a sub-partition, all its zones: its header zone and its
// bitmap's own zones marked used.
std::vector<std::byte> BitmapSubFormato(uint64_t bytesSub);

// One write of a format: bytes at an offset of piece `sub` (0 = the main piece).
struct BlocoFormato {
    uint8_t sub;
    uint64_t deslocamento;
    std::vector<std::byte> bytes;
};
// A format's writes in the order they must reach the disk. `corpo`: the superblock's zone
// cleared (so that until the end the piece holds no file system), the clean log, the root
// folder's data, its inode, the main bitmap, the sub-partitions' bitmaps. `superblocos`: the
// backup copy, then the superblock, which makes the rest a file system.
struct EscritasFormato {
    std::vector<BlocoFormato> corpo, superblocos;
};
// `bytesPedacos`: the main piece's length, then each sub-partition's.
EscritasFormato PlanejarFormato(std::span<const uint64_t> bytesPedacos, const PfsTime& agora);

}  // namespace tessivar
