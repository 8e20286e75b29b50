#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "disk/ApaHeader.h"
#include "disk/Aumento.h"
#include "disk/DiscosPc.h"
#include "disk/Dispositivo.h"
#include "disk/DispositivoArquivo.h"
#include "disk/MapaApa.h"
#include "disk/Relator.h"
#include "disk/Resultado.h"

namespace tessivar {

// Raised for the two failures that reach the application's general error handler
// (Codigo::DispositivoJaAberto, Codigo::FalhaDoProcesso). `what()` names the code, for programmers.
class ErroProcesso : public std::runtime_error {
  public:
    explicit ErroProcesso(Falha f)
        : std::runtime_error(std::string(NomeDoCodigo(f.codigo))), falha(std::move(f)) {}
    Falha falha;
};

// Whether an opened disk is a physical drive or an image file.
enum class Midia { Fisico, Imagem };

// A new partition as it will be placed: its pieces and the header writes that place it.
struct PlanoParticao {
    std::string nome;
    std::vector<PedacoApa> pedacos;             // the main piece, then its sub-partitions
    std::vector<GravacaoCabecalho> cabecalhos;  // in the order they must reach the disk
};

// Why Abrir refused a disk it could read.
enum class RecusaAbertura {
    Nenhuma,
    NaoEhPs2,    // sector 0 holds something that is not "__mbr"
    DiscoVazio,  // an image whose sector 0 holds only zeros: one that may be initialised
};

// Whether opening reads the partition map (a disk about to be initialised needs none).
enum class LeituraMapa { Ler, Ignorar };

// A partition of the APA map as the map describes it: a name, a type and the runs of sectors of
// its main piece and its sub-partitions.
struct ParticaoApa {
    uint32_t setor = 0;  // its main header
    std::string nome;
    uint16_t tipo = 0;
    uint32_t setores = 0;  // of the main piece
    uint8_t qtdSub = 0;
    std::array<PedacoApa, kApaMaxSubs + 1> subParticoes{};  // entries 1 to 64
    // Why its pieces cannot be trusted to place a read or a write (a header the console would
    // not walk past, a table entry that is no header of the chain, a piece shared with another
    // header's); nothing when they can.
    std::optional<Falha> defeito;
};

// A PS2 disk at the level of its device and its APA map: a physical drive or an image file, its
// sector I/O, the walk of its header chain and the changes of the map (placing, renaming and
// removing partitions, writing an empty map). It knows nothing of what the partitions hold.
class DiscoApa {
  public:
    explicit DiscoApa(Relator& relator = RelatorPadrao());
    virtual ~DiscoApa();
    DiscoApa(const DiscoApa&) = delete;
    DiscoApa& operator=(const DiscoApa&) = delete;

    // Opens the path and reads the partition map. Raises ErroProcesso when already open.
    Status Abrir(const std::string& caminho, Acesso acesso = Acesso::LeituraEscrita,
                 LeituraMapa mapa = LeituraMapa::Ler);
    // The same on a device made by the caller (tests).
    Status AbrirDispositivo(std::unique_ptr<Dispositivo> dispositivo, Midia midia,
                            Acesso acesso = Acesso::LeituraEscrita, LeituraMapa mapa = LeituraMapa::Ler);
    // Why the last Abrir refused the disk's content. An image of zeros is refused without a
    // message, so that the front end may offer to initialise it.
    RecusaAbertura Recusa() const { return recusa_; }
    void Fechar();

    // The PC's whole disks from sysfs, PS2 disks first (the list where no system service gives
    // one).
    static std::vector<DiscoListado> Discos(const RaizesSistema& raizes = {});

    // Walks the chain from sector 0; ends at a header already visited, at one beyond the disk
    // and at a failed read.
    Cadeia LerCadeia();

    // The free space of the disk: its "__empty" pieces and what lies behind the last piece, in
    // bytes, rounded down to a multiple of 128 MiB.
    int64_t EspacoLivre();
    // The largest size, in steps of 128 MiB up to `maximo`, that a new partition can have; 0
    // when none fits.
    int64_t MaiorParticaoPossivel(int64_t maximo);
    // The sub-partitions that grow the partition whose main header is at `setor` (named `nome`)
    // by `bytes`, a multiple of 128 MiB, and the header writes that add them (see disk/Aumento.h);
    // nothing is written.
    Resultado<PlanoAumento> PlanejarAumento(uint32_t setor, const std::string& nome, int64_t bytes);
    // The largest size, in steps of 128 MiB up to `maximo`, that the partition whose main header
    // is at `setor` can grow by; 0 when it cannot.
    int64_t MaiorAumentoPossivel(uint32_t setor, int64_t maximo);
    // Takes the last sub-partition away from the partition at `setor` (named `nome`): its main
    // header's count lowered first (the table left as it is), then the piece removed as a
    // removal removes pieces. Nothing is reported.
    Status RetirarUltimaSub(uint32_t setor, const std::string& nome);
    // Removes from the map the sub-partition headers of the partition at `setor` that its table
    // does not count (what a cut during a change of its size leaves). Nothing is reported.
    Status RemoverSubsNaoContadas(uint32_t setor, const std::string& nome);
    // Removes the partition whose main header is at `setor` (named `nome`) from the map: its
    // sub-partitions from the last to the first, then its main piece. Its data is not touched.
    Status RemoverDoMapa(uint32_t setor, const std::string& nome);
    // Gives the partition whose main header is at `setor` (named `nome`) the name `novo`, which
    // no other header may carry: only its main header, the name field cleared first, its time of
    // creation now.
    Status RenomearNoMapa(uint32_t setor, const std::string& nome, const std::string& novo);
    // The chain as the map changes see it; a failure says why it cannot be changed.
    Resultado<MapaApa> LerMapaApa();
    // Writes headers in order, each made durable before the next.
    Status GravarCabecalhos(const std::vector<GravacaoCabecalho>& cabecalhos);

    // Transfers of whole sectors at a byte position of the disk, as Dispositivo's (aligned, inside
    // the disk, all or nothing); refused when the disk is not open, and writes when it is
    // read-only. A failure says what failed and where.
    Status LerSetores(uint64_t posicao, std::span<std::byte> destino);
    Status GravarSetores(uint64_t posicao, std::span<const std::byte> origem);
    Status Descarregar();
    // Tells the device that these bytes will be read soon, in order (file contents).
    void Antecipar(uint64_t posicao, uint64_t bytes);
    // Whether reading these bytes of the disk costs less than moving past them (see Dispositivo).
    bool AtravessarCompensa(uint64_t posicao, uint64_t bytes) {
        return !dispositivo_ || dispositivo_->AtravessarCompensa(posicao, bytes);
    }
    // Bytes of the disk copied into an open PC file by the kernel, where it can (see Dispositivo).
    Resultado<uint64_t> CopiarParaArquivo(uint64_t posicao, uint64_t bytes, int fdDestino);

    bool Aberto() const { return dispositivo_ != nullptr; }
    // Whether the open disk is an image file rather than a physical drive.
    bool EhImagem() const { return midia_ == Midia::Imagem; }
    // The disk's length in bytes (an image file's length); 0 when none is open.
    uint64_t Tamanho() const { return dispositivo_ ? dispositivo_->Tamanho() : 0; }
    const std::string& Caminho() const { return caminho_; }
    Relator& Relato() { return relator_; }
    // Reports a failure once through the disk's reporter (a cancelled operation is what the user
    // asked for: the front end says so, not an error box) and returns it.
    Falha Relatar(Falha f);
    // Whether changes are refused, and why.
    bool SomenteLeitura() const { return motivoSomenteLeitura_.has_value(); }
    // Only when SomenteLeitura().
    const Falha& MotivoSomenteLeitura() const { return *motivoSomenteLeitura_; }
    // Refuses a change of the partition map with a message when the disk is read-only.
    Status PodeAlterarMapa();
    // Every header met on the walk of the chain, in chain order.
    const std::vector<CabecalhoLido>& Cabecalhos() const { return cabecalhos_; }
    // The partitions the map names (the console's own and those of other types too), in chain
    // order, as read when the disk was opened.
    const std::vector<ParticaoApa>& ParticoesApa() const { return particoesApa_; }
    // The open disk's lock. Every call of the core's face that reads or changes a disk (opening
    // and closing it, the map's changes, mounting, reading folders, every change of a file
    // system, copies to and from the PC, the check) holds its disk's lock for as long as it runs,
    // so calls on one disk from several threads run one after another, and calls on different
    // disks run at once. The same thread may take it again (a call inside another, a front
    // end's callback during a copy). The objects a call returns (folder lists, entries) are the
    // caller's: a list shared between threads is the front end's to guard. A front end that
    // works below the face (the mount) holds the lock around each of its operations.
    // PedirInterrupcao, Interrompido and LimparInterrupcao never wait for it.
    std::recursive_mutex& Exclusao() const { return exclusao_; }

    // Asks the copy in progress to stop (a Cancel button, SIGINT): the copies check it between
    // transfers and end with Codigo::Cancelado, leaving nothing partial. Safe to call from a
    // signal handler.
    void PedirInterrupcao() { interrupcao_.store(true, std::memory_order_relaxed); }
    bool Interrompido() const { return interrupcao_.load(std::memory_order_relaxed); }
    void LimparInterrupcao() { interrupcao_.store(false, std::memory_order_relaxed); }
    // A failure when an interruption was asked for.
    Status VerificarInterrupcao() const;

  protected:
    // The open device, for the layer above's writes of a whole new layout; null when closed.
    Dispositivo* DispositivoAberto() { return dispositivo_.get(); }
    // Reads the map at opening: sector 0 must hold the console's map; the chain is walked and its
    // partitions kept. Layers above add what the partitions hold.
    virtual Status LerMapa();
    // Places a partition of exactly that name (the console's own ones too) and type: the plan,
    // then `gravar` writes it. A failure is reported when it cannot be placed or written.
    Status Colocar(const std::string& nome, int64_t tamanho, uint16_t tipo,
                   const std::function<Status(const PlanoParticao&)>& gravar);

    Relator& relator_;
    std::atomic<bool> interrupcao_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::string caminho_;
    std::optional<Falha> motivoSomenteLeitura_;
    std::vector<CabecalhoLido> cabecalhos_;
    std::vector<ParticaoApa> particoesApa_;
    RecusaAbertura recusa_ = RecusaAbertura::Nenhuma;

  private:
    mutable std::recursive_mutex exclusao_;
    std::unique_ptr<Dispositivo> dispositivo_;
    Midia midia_ = Midia::Imagem;

    Status AbrirAberto(std::unique_ptr<Dispositivo> dispositivo, Midia midia, Acesso acesso,
                       LeituraMapa mapa);
    void VerificarDiarioApa();
};

// Holds a disk's lock for as long as it lives (see DiscoApa::Exclusao).
class ExclusaoDisco {
  public:
    explicit ExclusaoDisco(const DiscoApa& disco) : guarda_(disco.Exclusao()) {}

  private:
    std::lock_guard<std::recursive_mutex> guarda_;
};

// The plan of a partition of exactly that name (not prepared) and type on a map in memory, which
// the plan changes. An empty name is not checked for duplicates. Each piece is the largest that
// fits what is left, or a smaller one where the free space lies in holes.
Resultado<PlanoParticao> PlanejarNoMapa(MapaApa& mapa, const std::string& nome, int64_t tamanho,
                                        uint16_t tipo);

// When the main header hears of a new sub-partition: once its header is in the chain (the entry
// and the count in one write, as a creation does), or its entry first, past the count, and the
// count once the header is in the chain (a grow: a cut leaves a header the table already names).
enum class Anuncio { DepoisDoCabecalho, AntesDoCabecalho };
// Adds to the main piece at `principal` its next sub-partition, the largest allowed piece that
// `restantes` sectors hold (smaller where the free space is in holes), and the main header's
// writes that list it. The piece; a failure, with nothing changed, when none fits.
Resultado<PedacoApa> AdicionarSubParticao(MapaApa& mapa, uint32_t principal, uint64_t restantes,
                                          const PfsTime& criado, Anuncio anuncio);

}  // namespace tessivar
