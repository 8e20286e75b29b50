#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/Registros.h"

namespace tessivar {

class TParticao;

// Sets or clears the zones of the runs in the bitmaps of their pieces.
Status MarcarZonasParticao(TParticao& p, std::span<const PfsSegment> zonas, bool usado);

// The free runs of every bitmap of the partition: the main piece's first, then sub-partition
// 1's and so on, each in ascending zone order.
Resultado<std::vector<PfsSegment>> ListarLivresParticao(TParticao& p);

// Every zone an inode owns: its own, its data runs and its extra descriptors.
std::vector<PfsSegment> ZonasDoInode(const PfsInode& inode, const struct SegmentosInode& segmentos);

// The zones chosen for a new file or folder.
struct Alocacao {
    PfsSegment inode;                     // its own zone
    std::vector<PfsSegment> dados;        // data runs in data order
    std::vector<PfsSegment> descritores;  // extra segment-descriptor zones, when the runs need them
    uint64_t zonasDados = 0;

    std::vector<PfsSegment> TodasAsZonas() const;
};

// Why no zones could be chosen.
enum class FaltaDeEspaco {
    NenhumaZonaLivre,  // no free zone at all
    Insuficiente,      // not enough zones in runs of three or more
};
struct SemEspaco {
    FaltaDeEspaco motivo;
    Falha falha;  // a disk read that failed, when that was the cause
};

// First fit: the first free run that holds the inode's zone and all the data; else the data
// gathered from the free runs of more than two zones in list order, the inode taking the first
// zone of the first run. Runs beyond what the inode holds go to extra descriptors, each taking
// the first zone of the run that follows it. Nothing is written.
std::variant<Alocacao, SemEspaco> EscolherZonas(TParticao& p, uint64_t tamanho);

// The inode (and its extra descriptors) for an allocation; kind, times and owner left to the
// caller.
struct InodeMontado {
    PfsInode inode;
    std::vector<PfsDescritor> descritores;
};
InodeMontado MontarInode(const Alocacao& a, uint64_t tamanho);

}  // namespace tessivar
