#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checker/Verificador.h"
#include "pfs/registros/Registros.h"
#include "pfs/zonas/LeituraInodes.h"

namespace tessivar {

class TParticao;
class Coleta;

// An inode as the checker read it: its runs checked against their pieces.
struct InodeVerificado {
    PfsInode inode;
    std::vector<PfsSegment> dados;        // data runs inside their pieces, in data order
    std::vector<PfsSegment> descritores;  // the extra descriptor zones, in chain order
    uint64_t zonasDados = 0;              // zones of `dados`
};

// Reads the inode at (zona, sub) and checks it: inside its piece, magic, checksum, own place, kind,
// every segment inside its piece, the chain of extra descriptors and the counts (zoneCount,
// segmentCount, descriptorCount, size). Each problem goes to `c` at `onde`. Empty when the inode
// cannot be trusted (then nothing it names counts as owned).
std::optional<InodeVerificado> VerificarInode(TParticao& p, uint32_t zona, uint8_t sub, const Lugar& onde,
                                              Coleta& c);
// The same on the block a reader of many inodes read there (see LeitorInodes).
std::optional<InodeVerificado> VerificarInodeLido(TParticao& p, uint32_t zona, uint8_t sub, const Lugar& onde,
                                                  Coleta& c, const BlocoInode& lido);

}  // namespace tessivar
