#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/diario/Diario.h"

namespace tessivar {

class TParticao;

// How a group of blocks may be written.
enum class Divisao {
    Atomica,    // in one round: the disk is consistent only before it or after all of it
    Divisivel,  // over several rounds if needed: every prefix leaves a consistent disk
};

// The metadata changes of one operation, collected as 1024-byte blocks while it runs (writes of
// metadata go here instead of the disk, and reads see them) and then written through the PFS
// log. The operation closes a group at each point where the disk would be consistent; groups
// are written in order, packed into rounds of up to 127 blocks, a group never split unless it
// is divisible. A batch made while another is open adds to that one, which writes everything.
class Lote {
  public:
    explicit Lote(TParticao& p);
    ~Lote();
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

    Status Guardar(uint8_t sub, uint64_t deslocamento, std::span<const std::byte> bytes);
    // Puts the pending blocks over bytes just read from the disk.
    void Sobrepor(uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino) const;
    void FecharGrupo(Divisao d);
    // Flushes what was written directly (file contents), then writes the groups.
    Status Confirmar();
    bool Vazio() const;

    // A point between groups to come back to: the group being collected is closed first.
    using Marca = size_t;
    Marca Marcar();
    // Drops every group collected after the mark (a step of a longer command that failed): the
    // disk will never see them, and what the partition keeps in memory is read again.
    void Desfazer(Marca m);
    // Writes the groups before the mark, keeping those after it for a later round.
    Status ConfirmarAte(Marca m);
    // The distinct blocks waiting, over every group.
    size_t BlocosPendentes() const;
    // Where each of them lies.
    std::vector<ChaveBloco> ChavesPendentes() const;
    // For a command of many steps: once the blocks waiting no longer fit in one round, the
    // groups before the mark (the steps already done) are written in one, and the last step
    // waits for the next.
    Status ConfirmarSeCheio(Marca inicioDoPasso);

  private:
    Status VerificarGrupos() const;
    Status Gravar(size_t grupos);
    // What a failure in a round leaves: when its header may have reached the disk, the next
    // mount replays it, so this session reads the round's blocks and changes nothing more.
    void DepoisDeFalhar(const Blocos& rodada);
    // Drops groups [de, ate) from the view of the batch.
    void Retirar(size_t de, size_t ate);
    // Every closed group made one: they fit in one round together, so they may be written as one.
    void Compactar();

    struct Grupo {
        Blocos blocos;
        Blocos originais;  // while the group is open: each block as it was before the group changed it
        Divisao divisao = Divisao::Atomica;
    };
    TParticao& p_;
    Lote* externo_;  // the operation's own batch when this one runs inside it
    std::vector<Grupo> grupos_{1};
    // Every block some group holds, as the last of them leaves it (what reads see), and in how
    // many groups it is.
    Blocos vista_;
    std::map<ChaveBloco, uint32_t> grupos_com_;
    size_t inicioDoPasso_ = 0;  // the first group of the step being collected (the last mark)
};

// One step of a change inside the open batch (or a batch of its own): a failure before
// Concluir drops what the step collected, so the rest of a longer command goes on from the
// state before it.
class PassoLote {
  public:
    explicit PassoLote(TParticao& p) : lote_(p), marca_(lote_.Marcar()) {}
    ~PassoLote() {
        if (!concluido_) lote_.Desfazer(marca_);
    }
    PassoLote(const PassoLote&) = delete;
    PassoLote& operator=(const PassoLote&) = delete;

    void FecharGrupo(Divisao d) { lote_.FecharGrupo(d); }
    // Keeps the step: written now when it has its own batch, with the outer batch otherwise.
    Status Concluir() {
        concluido_ = true;
        return lote_.Confirmar();
    }

  private:
    Lote lote_;
    Lote::Marca marca_;
    bool concluido_ = false;
};

// Pieces of bytes over the blocks of a map: what reading through them gives.
void SobreporBlocos(const Blocos& blocos, uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino);

}  // namespace tessivar
