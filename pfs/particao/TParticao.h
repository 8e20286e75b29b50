#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "disk/ApaHeader.h"
#include "disk/DiscoApa.h"
#include "disk/Permissoes.h"
#include "disk/Resultado.h"

namespace tessivar {

class THDD;
class TPasta;
class TFPS_Bitmap;
class Lote;
class PastasMontadas;
class PosseZonas;
struct PfsInode;
struct SobreposicaoDiario;

// How much of a folder's entries a read takes: everything their inodes hold (kind, size,
// dates); only the names and the kinds their records give, which reads no entry's inode (but
// one whose record names no kind); or no entry at all until one is asked for by name
// (TPasta::Procurar), which then reads that entry's inode alone — what a command that names one
// entry needs, whatever the size of its folder.
enum class ModoLeitura { Completa, NomesETipos, SobDemanda };

// Why a listed partition cannot be used as it is.
enum class EstadoParticao {
    Desmontada,      // not mounted yet
    Montada,         // mounted, changes allowed
    SomenteLeitura,  // mounted; changes refused (see Motivo)
    Indisponivel,    // listed but not mountable (see Motivo)
};

// An APA partition that holds a PFS file system: the main piece and its sub-partitions, and what
// the mount keeps of its file system.
class TParticao {
  public:
    // The partition as the map describes it; nothing of its file system is read before Montar.
    TParticao(THDD& hdd, const ParticaoApa& apa);
    ~TParticao();
    TParticao(const TParticao&) = delete;
    TParticao& operator=(const TParticao&) = delete;

    // A partition object of its own over the same pieces, with none of this one's mounted state
    // (the disk checker reads through one).
    std::unique_ptr<TParticao> MesmosPedacos() const;

    THDD& Disco() const { return hdd_; }
    const std::string& Nome() const { return apa_.nome; }
    // The APA type of the main header.
    uint16_t Tipo() const { return apa_.tipo; }
    // The number of sub-partitions: pieces 1 to QtdSub() follow the main piece 0.
    uint8_t QtdSub() const { return apa_.qtdSub; }

    // The console's own partitions have names that begin with "__" (__net, __system, __boot…).
    bool EhSistema() const { return Nome().rfind("__", 0) == 0; }
    // Only PFS partitions are mounted; others (games installed by HD Loader…) are only listed.
    bool EhPfs() const { return Tipo() == kApaTipoPfs; }
    bool EhJogo() const { return Tipo() == kApaTipoJogoHdl; }
    // "PFS", "jogo HDL", "tipo 0x0042".

    // Renaming: the name must be free on the disk; the console's own partitions keep theirs.
    Status Renomear(const std::string& novoNome);

    // Zone addressing.
    uint64_t EnderecoZona(uint32_t zona, uint8_t sub) const;

    // Format, folders, mounting and sizes.
    Status Formatar();
    Status LerPasta(TPasta& pasta, ModoLeitura modo = ModoLeitura::Completa);
    // Mounts once; `raiz` is how the root folder is read.
    Status Montar(ModoLeitura raiz = ModoLeitura::Completa);
    // Mounts for a repair: nothing is written while it mounts (a pending log or grow stays as it
    // is) and the partition is left read-only until the repair says otherwise; changes are not held
    // to the check of the structures they mend.
    Status MontarParaReparo();
    // The root folder once mounted; null before.
    TPasta* Raiz() const { return raiz_.get(); }
    uint64_t TamanhoTotal() const;
    int64_t TamanhoLivre();

    // Piece k (0 = main) as a byte range of the disk.
    uint64_t InicioPedaco(uint8_t sub) const;
    uint64_t BytesPedaco(uint8_t sub) const;
    uint64_t ZonasPedaco(uint8_t sub) const { return BytesPedaco(sub) / 8192; }

    // The first piece (0 = main) that is empty or leaves the disk; nothing when every one lies on it.
    std::optional<uint8_t> PedacoForaDoDisco() const;

    // The byte position of `zonas` zones from `zona` of piece `sub`, after checking that they
    // lie inside that piece and that the piece exists.
    Resultado<uint64_t> PosicaoZonas(uint32_t zona, uint8_t sub, uint64_t zonas = 1) const;
    // Transfers of whole sectors inside a piece, at a byte offset from the piece's start, checked
    // against it. Every read of the file system goes through LerPedaco (which sees the open
    // batch's and the log's blocks over the disk's); metadata (inodes, folder data, bitmaps,
    // superblock) is written through GravarMeta, into the open batch or a batch of its own; file
    // contents through GravarDados, straight to the disk.
    Status LerPedaco(uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino);
    Status GravarMeta(uint8_t sub, uint64_t deslocamento, std::span<const std::byte> origem);
    Status GravarDados(uint8_t sub, uint64_t deslocamento, std::span<const std::byte> origem);
    // File contents of a piece copied into an open PC file by the kernel, checked as LerPedaco
    // checks; how many bytes were copied (see Dispositivo::CopiarParaArquivo): none where the
    // open batch, the log's blocks or contents held back may lie over the disk's and the bytes
    // must be read as LerPedaco reads them.
    Resultado<uint64_t> CopiarPedacoParaArquivo(uint8_t sub, uint64_t deslocamento, uint64_t bytes,
                                                int fdDestino);
    // From now on file contents are held in memory instead of being written (reads see them),
    // until GravarDadosRetidos writes them, in order: what a repair writes waits for its undo file.
    void ReterDados();
    Status GravarDadosRetidos();
    struct DadosRetidos {
        uint8_t sub;
        uint64_t deslocamento;
        std::vector<std::byte> bytes;
    };
    const std::vector<DadosRetidos>& Retidos() const { return retidos_; }

    EstadoParticao Estado() const { return estado_; }
    // Why the partition is read-only or unavailable; nothing when it is mounted or unmounted.
    const std::optional<Falha>& Motivo() const { return motivo_; }
    // Why the partition cannot be changed now (its state, a read-only disk, structures that
    // disagree); ok when it can. Before the first change of a mounted partition it checks what
    // changes rely on (pfs/montagem/ConferenciaEscrita.h), once per mount: a disagreement leaves the
    // partition read-only for the session, saying why.
    Status Alteravel();
    // The same, reported.
    Status PodeAlterar();
    // Reports a failure once, naming the partition, and returns it.
    Falha Relatar(Falha f);

    // The zone bitmap of piece `sub` as the mount read it; null for a piece that does not exist
    // or whose bitmap has not been read.
    TFPS_Bitmap* Bitmap(uint8_t sub) const;
    // The first zone of the log area (main piece), as the superblock gives it.
    uint32_t ZonaLog() const { return zonaLog_; }
    // Where the log is, for a partition object that reads it without mounting (the disk checker).
    void DefinirZonaLog(uint32_t zona) { zonaLog_ = zona; }
    // The operation's metadata changes being collected (see pfs/diario/Lote.h); null between
    // operations. A batch puts itself here for as long as it is open.
    Lote* LoteAberto() const { return lote_; }
    // Blocks that reads see instead of the disk (see pfs/diario/Diario.h); null when there are none.
    const SobreposicaoDiario* Sobreposicao() const { return sobreposicao_.get(); }
    // From now on reads see these blocks instead of the disk's (a log that is not replayed, a
    // round cut midway), over those already seen.
    void Sobrepor(const SobreposicaoDiario& blocos);
    // The folders read during the mount (see pfs/pastas/PastasMontadas.h).
    PastasMontadas& Pastas() const { return *pastas_; }
    // A batch was dropped before reaching the disk: the bitmaps and folders held in memory are
    // read again at their next use.
    void DescartarEstadoMontado();
    // A batch is on the disk: the zones it freed may be handed out again.
    void LoteGravado();

    // Reads the superblock, finds the log and replays it when the partition may be written (or
    // keeps its blocks for reading); sets the state.
    Status PrepararEscrita(bool& podeGravar);

    void DefinirEstado(EstadoParticao e, std::optional<Falha> motivo = std::nullopt) {
        estado_ = e;
        motivo_ = std::move(motivo);
    }

    // Who owns the zones, as far as the session has seen (pfs/zonas/PosseZonas.h): kept while the
    // partition may be changed, null otherwise. Every inode read and trusted is recorded there.
    PosseZonas* Posse();
    // Changes that rebuild the file system's structures themselves (a format, a repair) are not
    // held to the check of what they replace; it is made again, on what they leave, before the
    // next change.
    void DispensarConferencia();
    void RefazerConferencia();

  private:
    void Conferir();

    friend class Lote;  // opens and closes the partition's batch

    THDD& hdd_;
    ParticaoApa apa_;  // the pieces, name and type, as the map gives them
    std::unique_ptr<TPasta> raiz_;
    std::array<std::unique_ptr<TFPS_Bitmap>, kApaMaxSubs + 1> bitmaps_;
    uint32_t zonaLog_ = 0;
    Lote* lote_ = nullptr;
    std::unique_ptr<SobreposicaoDiario> sobreposicao_;
    std::unique_ptr<PastasMontadas> pastas_;
    EstadoParticao estado_ = EstadoParticao::Desmontada;
    std::optional<Falha> motivo_;
    bool montagemFeita_ = false;  // a partition is mounted once
    bool paraReparo_ = false;
    bool reterDados_ = false;
    std::vector<DadosRetidos> retidos_;
    enum class Conferencia { Pendente, Feita, Dispensada };
    Conferencia conferencia_ = Conferencia::Pendente;
    std::unique_ptr<PosseZonas> posse_;
};

// Why the partition refuses that change; nothing when it allows it (see disk/Permissoes.h).
inline std::optional<Falha> MotivoRecusa(const TParticao& p, Mudanca m) {
    return MotivoRecusa(p.Nome(), p.Tipo(), m);
}

}  // namespace tessivar
