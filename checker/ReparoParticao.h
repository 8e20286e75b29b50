#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checker/Achados.h"
#include "checker/Reparo.h"
#include "disk/ArquivoDesfazer.h"
#include "pfs/registros/Registros.h"

namespace tessivar {

class Lote;
class MapaZonas;
class PastaMontada;
class TParticao;

// The repair of one partition's file system. Every change is made first in memory (the
// partition's batch, and file contents held back), so that what it will write is known before
// anything is; then it is written, file contents first, the batch through the log.
class ReparoParticao final : public ObservadorVerificacao {
  public:
    ReparoParticao(const TParticao& original, std::vector<LinhaReparo>& linhas);
    ~ReparoParticao() override;

    // Mounts a partition object of its own for the repair and makes every change in memory;
    // nothing is written. A partition that cannot be repaired is left as it is (a line says why
    // when the checker would not).
    void Planejar();
    bool Muda() const;
    // The ranges of the disk the changes will write (the log's area among them).
    std::vector<Faixa> Faixas() const;
    Status Gravar();

    void RegistroInconfiavel(LocalInode pasta, uint32_t posicao, const Lugar& lugar) override;
    void NomeRepetido(LocalInode pasta, const std::string& nome, const Lugar& lugar) override;
    void PaiErrado(LocalInode pasta, LocalInode pai, const Lugar& lugar) override;
    void PastaIncompleta(LocalInode pasta, const Lugar& lugar) override;
    void ZonasDuplas(uint8_t sub, uint64_t zona, uint64_t quantidade, const DonoZonas& anterior,
                     const DonoZonas& novo, const std::string& caminhoAnterior,
                     const std::string& caminhoNovo) override;

  private:
    struct Registro {
        LocalInode pasta;
        uint32_t posicao;
        Lugar lugar;
    };
    struct Nome {
        LocalInode pasta;
        std::string nome;
        Lugar lugar;
    };
    struct Pai {
        LocalInode pasta, pai;
        Lugar lugar;
    };
    // Zones owned twice, and the owner whose data will be copied (the later one, or the earlier
    // when the later one is an inode or a descriptor, which stay where they are), by its path.
    struct Dupla {
        uint8_t sub;
        uint64_t zona, quantidade;
        DonoZonas quem;
        std::string caminho;
    };
    // Data of a file that gets a copy: the run it had, the run it has now.
    struct Copia {
        PfsSegment de, para;
    };

    std::optional<Falha> PorQueNao();
    void Sim(Lugar lugar, Falha feito);
    void Nao(Lugar lugar, Falha porque);
    PfsSegment Raiz() const;
    void Caminhar(MapaZonas& zonas, ObservadorVerificacao* observador);
    Resultado<PastaMontada*> Pasta(LocalInode pasta);
    // The same; null, with the reason reported at `lugar`, when the folder cannot be changed.
    PastaMontada* Pasta(LocalInode pasta, const Lugar& lugar);
    // Each piece whose bitmap can be read: its index, its bits, and how many of its zones have a
    // bit inside the piece.
    using ComBitmap =
        std::function<void(uint8_t sub, const std::vector<uint8_t>& bits, uint64_t zonasComBit)>;
    void ParaCadaBitmap(const ComBitmap& f);

    void Superbloco();
    void MarcarPossuidas(const MapaZonas& zonas);
    void Registros();
    void Pais();
    void Nomes();
    void Duplas();
    Status CopiarPeloDiario(const PfsSegment& de, const PfsSegment& para);
    void Orfaos(const MapaZonas& zonas);
    void Bitmaps();

    const TParticao& original_;
    std::vector<LinhaReparo>& linhas_;
    std::unique_ptr<TParticao> p_;
    std::unique_ptr<Lote> lote_;
    std::vector<Registro> registros_;
    std::vector<Nome> nomes_;
    std::vector<Pai> pais_;
    std::vector<Dupla> duplas_;
    std::vector<Copia> copias_;
    std::vector<uint64_t> marcadas_;         // zones marked, per piece
    std::optional<std::string> incompleta_;  // the path of a folder that could not be read whole
};

}  // namespace tessivar
