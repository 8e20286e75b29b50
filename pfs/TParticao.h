#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "disk/ApaHeader.h"
#include "disk/Permissoes.h"
#include "disk/Resultado.h"

namespace tessivar {

class THDD;
class TPasta;
class TFPS_Bitmap;
class Lote;
class PastasMontadas;
struct PfsInode;
struct SobreposicaoDiario;

inline constexpr int kMaxSubParticoes = 64;

// How much of a folder's entries a read takes: everything their inodes hold (kind, size,
// dates), or only the names and the kinds their records give, which reads no entry's inode
// (but one whose record names no kind).
enum class ModoLeitura { Completa, NomesETipos };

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
    TParticao(THDD& hdd, uint64_t inicio, std::string nome, uint64_t comprimento);
    ~TParticao();
    TParticao(const TParticao&) = delete;
    TParticao& operator=(const TParticao&) = delete;

    // The fields of the partition object.
    THDD& HDD;
    uint64_t Inicio;  // byte offset of the main piece (its header)
    std::unique_ptr<TPasta> Raiz;
    std::string Nome;
    uint64_t Comprimento;  // bytes of the main piece alone
    std::array<std::unique_ptr<TFPS_Bitmap>, kMaxSubParticoes + 1> Bitmaps;
    uint8_t QtdSub = 0;
    std::array<PedacoApa, kMaxSubParticoes + 1> SubParticoes{};  // entries 1 to 64
    uint16_t Tipo = 0;                                           // the APA type of the main header

    // The console's own partitions have names that begin with "__" (__net, __system, __boot…).
    bool EhSistema() const { return Nome.rfind("__", 0) == 0; }
    // Only PFS partitions are mounted; others (games installed by HD Loader…) are only listed.
    bool EhPfs() const { return Tipo == kApaTipoPfs; }
    bool EhJogo() const { return Tipo == kApaTipoJogoHdl; }
    // "PFS", "jogo HDL", "tipo 0x0042".

    // Renaming: the name must be free on the disk; the console's own partitions keep theirs.
    Status Renomear(const std::string& novoNome);

    // Zone addressing and inodes.
    uint64_t EnderecoZona(uint32_t zona, uint8_t sub) const;
    Status LerInode(uint32_t zona, uint8_t sub, PfsInode& inode);
    Status GravarInode(PfsInode& inode);

    // Allocation, format, folders, mounting and sizes.
    Status AlocarZonas(PfsInode& inode);
    Status Formatar();
    Status LerPasta(TPasta& pasta, ModoLeitura modo = ModoLeitura::Completa);
    // Mounts once; `raiz` is how the root folder is read.
    Status Montar(ModoLeitura raiz = ModoLeitura::Completa);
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
    // Transfers inside a piece, at a byte offset from the piece's start, checked against it.
    // Every read of the file system goes through LerPedaco; metadata (inodes, folder data,
    // bitmaps, superblock) is written through GravarMeta, file contents through GravarDados.
    Status LerPedaco(uint8_t sub, uint64_t deslocamento, std::span<std::byte> destino);
    Status GravarMeta(uint8_t sub, uint64_t deslocamento, std::span<const std::byte> origem);
    Status GravarDados(uint8_t sub, uint64_t deslocamento, std::span<const std::byte> origem);

    EstadoParticao Estado() const { return estado_; }
    // Why the partition is read-only or unavailable; nothing when it is mounted or unmounted.
    const std::optional<Falha>& Motivo() const { return motivo_; }
    // Why the partition cannot be changed now (its state, a read-only disk); ok when it can.
    Status Alteravel() const;
    // The same, reported.
    Status PodeAlterar();
    // Reports a failure once, naming the partition, and returns it.
    Falha Relatar(Falha f);

    // What the mount learned from the superblock.
    uint32_t ZonaLog = 0;  // first zone of the log area (main piece)
    // The operation's metadata changes being collected (see pfs/Lote.h); null between operations.
    Lote* LoteAberto = nullptr;
    // Blocks that reads see instead of the disk (see pfs/Diario.h); null when there are none.
    std::unique_ptr<SobreposicaoDiario> Sobreposicao;
    // The folders read during the mount (see pfs/PastasMontadas.h).
    std::unique_ptr<PastasMontadas> Pastas;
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

  private:
    EstadoParticao estado_ = EstadoParticao::Desmontada;
    std::optional<Falha> motivo_;
    bool montagemFeita_ = false;  // a partition is mounted once
};

// Why the partition refuses that change; nothing when it allows it (see disk/Permissoes.h).
inline std::optional<Falha> MotivoRecusa(const TParticao& p, Mudanca m) {
    return MotivoRecusa(p.Nome, p.Tipo, m);
}

}  // namespace tessivar
