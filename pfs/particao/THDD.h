#pragma once

#include <memory>
#include <string>
#include <vector>

#include "disk/DiscoApa.h"
#include "disk/NomesParticao.h"

namespace tessivar {

class TParticao;

// What a grow did: the sub-partitions it added and the sizes before and after, and why it stopped
// short when it did.
struct AumentoFeito {
    std::vector<PedacoApa> novos;
    uint64_t bytesAntes = 0, bytesDepois = 0;
    ParadaAumento parada = ParadaAumento::Nenhuma;
    std::optional<Falha> motivoParada;
};

// The one object through which the program touches a PS2 disk: its device and APA map (the
// level below, disk/DiscoApa.h) and the partitions of the map, whose PFS file systems it mounts.
class THDD : public DiscoApa {
  public:
    explicit THDD(Relator& relator = RelatorPadrao());
    ~THDD() override;

    void AdicionarParticao(std::unique_ptr<TParticao> p);
    // The partitions of the map, every one listed (those that hold no PFS too), in map order.
    int Quantidade() const { return static_cast<int>(particoes_.size()); }
    TParticao& Particao(int indice) { return *particoes_.at(static_cast<size_t>(indice)); }
    // The partition of that name; null when the map has none.
    TParticao* ProcurarParticao(const std::string& nome);

    // Partition creation, by the console's rules: pieces of 128 MiB × 2^k aligned to their size,
    // "__empty" space reused first, each with an empty file system. The name is that of a
    // partition of that kind (see disk/NomesParticao.h). The partition list is left as it is (the
    // front ends reload).
    Status CriarParticao(const std::string& nome, int64_t tamanho, TipoParticao tipo = TipoParticao::Usuario);
    // Removes a partition from the map (the console's own ones are refused): its sub-partitions
    // from the last to the first, then its main piece. Its data is not touched; the partition
    // list is left as it is.
    Status RemoverParticao(TParticao& p);
    // Grows a mounted partition by `bytes` (a multiple of 128 MiB) as the console does, by adding
    // sub-partitions behind its last one (see disk/Aumento.h); their bitmaps and both superblocks
    // are written too, so that the new space is the file system's at once. Every cut leaves the
    // partition at its old size or with some of the new pieces added. A full disk or 64
    // sub-partitions stop it short, with what was added said in the result. The partition list
    // is left as it is (the front ends reload).
    Resultado<AumentoFeito> AumentarParticao(TParticao& p, int64_t bytes);
    // Shrinks a mounted partition by `bytes`, taking away its last sub-partitions, which must add
    // up to exactly that and hold nothing of its file system; otherwise refused, saying how much
    // would have to move. The new size; the partition list is left as it is.
    Resultado<uint64_t> ReduzirParticao(TParticao& p, int64_t bytes);
    // Writes a new, empty console layout over the whole disk: sector 0, the APA log, the old
    // superblocks at every 128 MiB boundary cleared, then the console's own partitions __net,
    // __system, __sysconf and __common, formatted. Everything on the disk is lost. The partition
    // list is then read again.
    Status Inicializar();

  protected:
    Status LerMapa() override;

  private:
    std::vector<std::unique_ptr<TParticao>> particoes_;
};

}  // namespace tessivar
