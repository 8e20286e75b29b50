#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/Diario.h"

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

  private:
    Status VerificarGrupos() const;
    // What a failure in a round leaves: when its header may have reached the disk, the next
    // mount replays it, so this session reads the round's blocks and changes nothing more.
    void DepoisDeFalhar(const Blocos& rodada);

    struct Grupo {
        Blocos blocos;
        Blocos originais;  // each block as it was before the group changed it
        Divisao divisao = Divisao::Atomica;
    };
    TParticao& p_;
    Lote* externo_;  // the operation's own batch when this one runs inside it
    std::vector<Grupo> grupos_{1};
};

// Pieces of bytes over the blocks of a map: what reading through them gives.
void SobreporBlocos(const Blocos& blocos, uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino);

}  // namespace tessivar
