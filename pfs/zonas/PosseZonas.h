#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "pfs/registros/Inodes.h"

namespace tessivar {

class TParticao;

// Who owns the zones of a partition that may be changed, as far as this session has seen: the
// layout's structures, the inode zone that every folder record names, and every zone of each inode
// read and trusted (folders, and the files the session reads or changes). Their zones are kept in
// the bitmaps' objects, which never hand them out.
//
// A zone claimed by two owners, or (once compared) claimed and free in its bitmap, is a
// disagreement: from then on the partition is read-only for the session, with the reason. Until a
// disagreement nothing any owner claims is owned twice, so freeing an inode's zones gives away
// nothing another known owner holds.
class PosseZonas {
  public:
    explicit PosseZonas(TParticao& p) : p_(p) {}

    // The zones of every piece's own structures (header, superblock, bitmaps, log): claimed first,
    // and always compared with the bitmaps (a format marks them).
    void Estrutura();
    // An inode read and trusted: its own zone, its data runs and its extra descriptors; `caminho`
    // (its path, when known) names it in a disagreement. Each inode counts once.
    void Inode(const PfsInode& inode, const SegmentosInode& segmentos, const std::string* caminho = nullptr);
    // The zone of an inode that a folder record names, not read.
    void Registro(uint32_t zona, uint8_t sub, const std::string& caminho);
    // Compares what is owned with the bitmaps; each owner recorded later is compared as it comes.
    void Comparar();

    // The first disagreement found; nothing while all agree.
    const std::optional<Falha>& Desacordo() const { return desacordo_; }
    // Records a disagreement found elsewhere (the superblock): the partition becomes read-only.
    void Discordar(Falha desacordo);

  private:
    struct Dono;
    bool Reivindicar(const PfsSegment& run, uint64_t quantidade, const Dono& dono);

    enum class Visto : uint8_t { Registro, Inode };
    TParticao& p_;
    std::unordered_map<uint64_t, Visto> vistos_;  // by sub << 32 | zone
    bool comparando_ = false;
    std::optional<Falha> desacordo_;
};

}  // namespace tessivar
