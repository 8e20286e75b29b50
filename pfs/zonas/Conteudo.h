#pragma once

#include <functional>
#include <span>

#include "disk/Resultado.h"
#include "pfs/particao/TEntrada.h"
#include "pfs/registros/Inodes.h"

namespace tessivar {

class TParticao;

// Receives the content piece by piece, in order.
using DestinoDados = std::function<Status(std::span<const std::byte>)>;

// Streams the first `size` bytes of an inode's data runs to `destino`, in transfers of up to
// 1 MiB (adjacent runs read as one). `progresso` is called once for every zone of the runs,
// also for zones past the size.
Status LerDados(TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos,
                const DestinoDados& destino, const Progresso& progresso);
// The same into an open PC file (`fdDestino`, written at its offset): copied by the kernel
// straight from the disk's file where it can, else read and handed to `destino`, which writes
// to the same file.
Status CopiarDados(TParticao& p, const PfsInode& inode, const SegmentosInode& segmentos, int fdDestino,
                   const DestinoDados& destino, const Progresso& progresso);

// Adjacent runs of the same piece joined into one.
std::vector<PfsSegment> JuntarVizinhos(std::span<const PfsSegment> runs);

}  // namespace tessivar
