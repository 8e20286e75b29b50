#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/RegistrosPasta.h"

namespace tessivar {

class TParticao;
class TPasta;
class TEntrada;

// A folder's inode, its runs and its data as they are on the disk.
struct DadosPasta {
    PfsInode inode;
    SegmentosInode segmentos;
    std::vector<std::byte> bytes;  // `size` rounded up to whole sectors
};

inline constexpr uint64_t kMaxBytesPasta = 64ull << 20;

// Reads a folder's inode (which must be a folder's) and its data.
Resultado<DadosPasta> LerDadosPasta(TParticao& p, uint32_t zona, uint8_t sub);
// The data of a folder whose inode and runs were read and checked: its size rounded up to whole
// sectors, as far as the runs go.
Resultado<std::vector<std::byte>> LerBytesPasta(TParticao& p, const PfsInode& inode,
                                                const SegmentosInode& segmentos);

// Writes the records over the folder's data, growing it by more zones when they do not fit,
// and updates its inode.
Status RegravarPasta(TParticao& p, uint32_t zona, uint8_t sub, const std::vector<RegistroPasta>& registros);

// The entry of a folder object for one of its records, filled from its inode (kind, size,
// dates, a link's target; unreadable when the inode cannot be trusted, which is reported).
std::unique_ptr<TEntrada> LerEntrada(TParticao& p, const TPasta& pasta, const RegistroPasta& reg,
                                     uint32_t posicao);

// The records of a folder object, in list order.
std::vector<RegistroPasta> RegistrosDe(const TPasta& pasta);

}  // namespace tessivar
