#pragma once

// The sizes of the pieces the console makes: 128 MiB × 2^k, each starting at a multiple of its
// own size, no larger than a limit set by the disk's size, at most 65 to a partition.

#include <cstdint>
#include <vector>

namespace tessivar {

// The smallest piece any driver makes (a build of the console's driver for 8 MiB pieces): the
// padding and the merges of the map go down to it on disks that hold such pieces.
inline constexpr uint32_t kSetores8MiB = 0x4000;
inline constexpr uint32_t kSetores128MiB = 0x40000;
// The step of partition sizes, in bytes.
inline constexpr int64_t kBytes128MiB = int64_t{kSetores128MiB} * 512;
inline constexpr uint32_t kSetores512MiB = 0x100000;
inline constexpr uint32_t kSetores1GiB = 0x200000;
// The largest disk an APA map of 32-bit sector numbers describes, as the console initialises it.
inline constexpr uint32_t kMaxSetoresMapa = 0xFFFC2000;

// Whether a length is one the console gives a piece: 128 MiB × 2^k.
bool EhTamanhoDoConsole(uint64_t setores);
// Whether a piece is one the console would make: its size above, and its start a multiple of it.
bool EhPedacoDoConsole(uint64_t inicio, uint64_t setores);

// The largest piece on a disk of that many sectors: the smallest power of two of at least a
// sixty-fourth of the disk, never below 1 GiB.
uint32_t MaiorPedaco(uint64_t setoresDisco);

// A requested size split into pieces: the main piece the largest allowed one that fits, then
// sub-partitions each the largest allowed one that fits what is left, until less than 128 MiB is
// left or 64 sub-partitions exist. `resto` is what they could not hold.
struct DivisaoPedido {
    std::vector<uint32_t> pedacos;  // sectors; the main piece first
    uint64_t resto = 0;             // sectors
};
DivisaoPedido DividirPedido(uint64_t setores, uint32_t maiorPedaco);

}  // namespace tessivar
