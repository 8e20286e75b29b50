#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

class TParticao;

// Where an inode is asked for.
struct LocalInode {
    uint32_t zona = 0;
    uint8_t sub = 0;
};

// What was read where an inode was asked for.
struct BlocoInode {
    Status lugar;    // whether an inode may lie there (LugarDeInode); nothing is read when not
    Status leitura;  // the read of its first KiB
    PfsInode inode{};
};

// How the reads of many inodes are grouped.
struct AgrupamentoLeitura {
    size_t janela;          // inodes read and held at a time, taken in the order asked
    uint64_t lacuna;        // a gap of up to this many bytes between two inodes may be read through
    uint64_t maiorLeitura;  // bytes of one read at most
};
// Windows of 2,048 inodes (2 MiB held at a time) and reads of at most 1 MiB, through the gaps
// that take less time to read than the disk takes to reposition (ModeloDisco).
AgrupamentoLeitura AgrupamentoPadrao();
// One read of one inode at a time, in the order asked: how inodes were read before, kept to
// measure against.
inline constexpr AgrupamentoLeitura kUmDeCadaVez{1, 0, sizeof(PfsInode)};
// The grouping of every reader made from now on; benches switch it to measure both.
void DefinirAgrupamento(const AgrupamentoLeitura& a);
const AgrupamentoLeitura& Agrupamento();

// Reads the inodes of a list (a folder's entries) window by window: the inodes of a window in
// disk order, neighbours in one piece by one read through the gap between them where the device
// says that costs less than moving past it (a spinning disk, not the page cache), always through
// TParticao::LerPedaco, so that pending log blocks and the open batch are seen. A read that
// fails is made again inode by inode, so that each inode gets its own outcome. Asked in order,
// every window is read once.
class LeitorInodes {
  public:
    LeitorInodes(TParticao& p, std::vector<LocalInode> locais);

    size_t Quantidade() const { return locais_.size(); }
    // Inode i, with the checks and failures of CarregarInode.
    Resultado<PfsInode> Inode(size_t i);
    // What was read for inode i, unchecked; valid until another window is read.
    const BlocoInode& Bloco(size_t i);

  private:
    // A run of inodes (by their place in `ordem`) taken by one read of bytes [desde, ate) of a piece.
    struct Grupo {
        uint8_t sub;
        uint64_t desde, ate;
        size_t primeiro, fim;
    };
    void LerJanela(size_t inicio);
    Grupo Agrupar(const std::vector<size_t>& ordem, size_t primeiro, const Grupo* anterior) const;
    void LerGrupo(const std::vector<size_t>& ordem, const Grupo& g);
    uint64_t Deslocamento(size_t k) const;
    bool Atravessar(uint8_t sub, uint64_t desde, uint64_t ate) const;

    TParticao& p_;
    std::vector<LocalInode> locais_;
    AgrupamentoLeitura agrupamento_;
    size_t inicioJanela_ = std::numeric_limits<size_t>::max();
    std::vector<BlocoInode> janela_;
    std::vector<std::byte> buffer_;
};

}  // namespace tessivar
