#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

class TParticao;

// Sets or clears the zones of the runs in the bitmaps of their pieces.
Status MarcarZonasParticao(TParticao& p, std::span<const PfsSegment> zonas, bool usado);

// Holds the zones of the runs back from being handed out (or hands them back) in the bitmaps of
// their pieces, without marking them (see TFPS_Bitmap::Reservar).
Status ReservarZonasParticao(TParticao& p, std::span<const PfsSegment> zonas, bool reservar);

// The free runs of every bitmap of the partition: the main piece's first, then sub-partition
// 1's and so on, each in ascending zone order.
Resultado<std::vector<PfsSegment>> ListarLivresParticao(TParticao& p);

// Zones of the partition that may be handed out now.
Resultado<uint64_t> ZonasDisponiveis(TParticao& p);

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

// Zones for a new file or folder of `tamanho` bytes. The inode's zone and all the data in the
// first free run that holds them (searched from each piece's hint, a word of the bitmap at a
// time); else the data in the fewest runs, the longest first, down to single zones, laid in disk
// order, the inode taking the first zone. Runs beyond what the inode holds go to extra
// descriptors, each taking the first zone of the run that follows it. Refused (Codigo::SemEspaco)
// only when the free zones cannot hold it; the text then says how much is needed and how much is
// free. Nothing is marked or written.
Resultado<Alocacao> EscolherZonas(TParticao& p, uint64_t tamanho);

// The start of the first free run, in the partition's pieces in order (each searched from its
// hint), that holds `zonas` zones (its count left 0); nothing when no run does.
Resultado<std::optional<PfsSegment>> PrimeiraQueCabe(TParticao& p, uint64_t zonas);

// A free run for data that grows by `zonas` zones: the first run that holds them (at most 65,535
// zones, what one segment entry holds), else the longest free run. Nothing is marked.
Resultado<PfsSegment> ProximaCorrida(TParticao& p, uint64_t zonas);

// One free zone, not marked.
Resultado<PfsSegment> ProcurarZonaAvulsa(TParticao& p);
// One free zone, marked used at once (a folder that grows).
Resultado<PfsSegment> AlocarZonaAvulsa(TParticao& p);

// The inode (and its extra descriptors) for an allocation; kind, times and owner left to the
// caller.
struct InodeMontado {
    PfsInode inode;
    std::vector<PfsDescritor> descritores;
};
InodeMontado MontarInode(const Alocacao& a, uint64_t tamanho);

}  // namespace tessivar
