#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/registros/Inodes.h"

namespace tessivar {

class TParticao;

// How the zones a growing inode takes are held.
enum class TomadaZonas {
    Marcar,    // marked used in the bitmaps at once (into the open batch)
    Reservar,  // only kept from being handed out, until the caller marks them with the inode it
               // writes (a file open for writing: nothing on the disk names them before)
};

// An inode and its segment entries (its own and its extra descriptors') as read, changed in memory
// and written back into the open batch. Segment index i is entry i of the inode when i < 114, else
// entry (i - 114) mod 123 of extra descriptor (i - 114) div 123; entry 0 of each descriptor is its
// own zone.
class InodeEditavel {
  public:
    InodeEditavel() = default;
    InodeEditavel(const PfsInode& inode, SegmentosInode segmentos);
    // The inode at (zona, sub), checked, with its segments.
    static Resultado<InodeEditavel> Ler(TParticao& p, uint32_t zona, uint8_t sub);

    PfsInode& Inode() { return inode_; }
    const PfsInode& Inode() const { return inode_; }
    const SegmentosInode& Segmentos() const { return segmentos_; }
    uint64_t ZonasDados() const { return segmentos_.zonasDados; }

    void DefinirTomada(TomadaZonas t) { tomada_ = t; }
    // The zones reserved so far (TomadaZonas::Reservar), adjacent ones joined; the caller marks
    // them and clears the list once the inode that names them is kept.
    std::vector<PfsSegment>& Reservadas() { return reservadas_; }

    // Where byte `deslocamento` of the data lies: its piece (in `sub`) and its offset there.
    Resultado<uint64_t> Posicao(uint64_t deslocamento, uint8_t& sub) const;

    // The data grows by these runs, in data order: each is marked used, and continues the last run
    // where it follows it, else takes a new entry; extra descriptors (a zone each, taken then) are
    // added when the entries run out.
    Status Acrescentar(TParticao& p, std::span<const PfsSegment> runs);
    // One more zone at the end of the data: the one after the last run when it is free, else the
    // first free zone of the partition.
    Status AcrescentarZona(TParticao& p);
    // The data grows by `zonas` zones: those after the last run while they are free, then the
    // fewest free runs; each is marked used as it is taken. Refused (Codigo::SemEspaco), with
    // nothing taken, when the free zones cannot hold them.
    Status Crescer(TParticao& p, uint64_t zonas);
    // Keeps the first `zonas` zones of the data. The zones it no longer owns (data and extra
    // descriptors no longer needed) are returned, to be freed once the inode is written.
    std::vector<PfsSegment> Encurtar(uint64_t zonas);
    // Gives the data run `antiga`, one of the inode's, the zones of `nova` (as many): the segment
    // entry that names it, in the inode or an extra descriptor, now names `nova`.
    Status TrocarCorrida(const PfsSegment& antiga, const PfsSegment& nova);
    // Writes the inode (its checksum set) and the descriptors that changed.
    Status Gravar(TParticao& p);
    // The same straight to the disk, past the log: every descriptor, and the inode's whole zone
    // as a new inode's (pfs/registros/Registros.h, ZonaDoInode). Only for an inode that nothing on
    // the disk names yet (a new file before the round that adds its record, which the disk's flush
    // before every round puts after these writes).
    Status GravarSemDiario(TParticao& p);

  private:
    // Descriptor k with its own zone in entry 0 and its checksum set; where it is written.
    PfsSegment ProntoParaGravar(size_t k);
    // Marks or reserves the runs, as the inode's taking says.
    Status Tomar(TParticao& p, std::span<const PfsSegment> runs);
    PfsSegment* Entrada(size_t indice);
    Status NovoDescritor(TParticao& p);
    void Contar(uint64_t descritores);

    PfsInode inode_{};
    SegmentosInode segmentos_;
    std::set<size_t> mudados_;  // descriptors to write
    TomadaZonas tomada_ = TomadaZonas::Marcar;
    std::vector<PfsSegment> reservadas_;
};

// The segment index of data run `j` (0 the first), as the layout above places it.
size_t IndiceDaCorrida(size_t j);
// Extra descriptors needed for data in `runs` runs.
uint64_t DescritoresPara(uint64_t runs);

}  // namespace tessivar
