#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "disk/ApaHeader.h"
#include "disk/Dispositivo.h"
#include "disk/DispositivoArquivo.h"
#include "disk/MapaApa.h"
#include "disk/Relator.h"
#include "disk/Resultado.h"

namespace tessivar {

class TParticao;

// Raised for the two failures that reach the application's general error handler
// ("Dispositivo já está aberto !", "Falha do processo !").
class ErroProcesso : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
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

// One physical drive of the PC, as the drive list shows it.
struct DiscoListado {
    int numero;           // 0 to 9, in name order
    std::string linha;    // "HDD 0 - (75GB)"
    std::string caminho;  // "/dev/sda"
};

// Where the drive list looks; tests replace both with a fake tree.
struct RaizesSistema {
    std::string sysBlock = "/sys/block";
    std::string dev = "/dev";
};

// The one object through which the program touches a PS2 disk: a physical drive or an image
// file, its sector I/O and the partitions of its APA map.
class THDD {
  public:
    explicit THDD(Relator& relator = RelatorPadrao());
    ~THDD();
    THDD(const THDD&) = delete;
    THDD& operator=(const THDD&) = delete;

    // Opens the path and reads the partition map. Raises ErroProcesso when already open.
    bool Abrir(const std::string& caminho, Acesso acesso = Acesso::LeituraEscrita,
               LeituraMapa mapa = LeituraMapa::Ler);
    // The same on a device made by the caller (tests).
    bool AbrirDispositivo(std::unique_ptr<Dispositivo> dispositivo, Midia midia,
                          Acesso acesso = Acesso::LeituraEscrita, LeituraMapa mapa = LeituraMapa::Ler);
    // Why the last Abrir refused the disk's content. An image of zeros is refused without a
    // message, so that the front end may offer to initialise it.
    RecusaAbertura Recusa() const { return recusa_; }
    void Fechar();

    int64_t Posicionar(int64_t posicao);
    // Reads at the current position, the count rounded up to whole sectors; the bytes read.
    uint64_t Ler(void* destino, uint32_t bytes);
    // Writes the count at the current position; the bytes written.
    uint64_t Gravar(const void* origem, uint32_t bytes);

    void AdicionarParticao(std::unique_ptr<TParticao> p);
    int Quantidade() const { return static_cast<int>(Particoes.size()); }
    TParticao& Particao(int indice) { return *Particoes.at(static_cast<size_t>(indice)); }

    static void ListarDiscos(std::vector<std::string>& linhas);
    static std::vector<DiscoListado> Discos(const RaizesSistema& raizes = {});

    bool LerMapa();
    // Walks the chain from sector 0; ends at a header already visited, at one beyond the disk
    // and at a failed read.
    Cadeia LerCadeia();

    // Partition creation, by the console's rules: pieces of 128 MiB × 2^k aligned to their size,
    // "__empty" space reused first. The partition list is left as it is (the front ends reload).
    bool CriarParticao(const std::string& nome, int64_t tamanho);
    // The free space of the disk: its "__empty" pieces and what lies behind the last piece, in
    // bytes, rounded down to a multiple of 128 MiB.
    int64_t EspacoLivre();
    // The pieces and headers of a new partition, after every check; nothing is written.
    Resultado<PlanoParticao> PlanejarParticao(const std::string& nome, int64_t tamanho);
    // The largest size, in steps of 128 MiB up to `maximo`, that a new partition can have; 0
    // when none fits.
    int64_t MaiorParticaoPossivel(int64_t maximo);
    // Removes a partition from the map: its sub-partitions from the last to the first, then its
    // main piece. Its data is not touched; the partition list is left as it is.
    bool RemoverParticao(TParticao& p);
    // Writes a new, empty console layout over the whole disk: sector 0, the APA log, the old
    // superblocks at every 128 MiB boundary cleared, then the console's own partitions __net,
    // __system, __sysconf and __common, formatted. Everything on the disk is lost. The partition
    // list is then read again.
    bool Inicializar();
    // The disk size that partition creation works with: an image file's length too.
    uint64_t Capacidade() const { return EhImagem ? TamanhoDisco() : static_cast<uint64_t>(Tamanho); }
    // The chain as the map changes see it; a failure says why it cannot be changed.
    Resultado<MapaApa> LerMapaApa();
    // Writes headers in order, each made durable before the next.
    Status GravarCabecalhos(const std::vector<GravacaoCabecalho>& cabecalhos);

    // Checked transfers at an absolute position: a failure says what failed and where.
    Status LerEm(uint64_t posicao, std::span<std::byte> destino);
    Status GravarEm(uint64_t posicao, std::span<const std::byte> origem);
    Status Descarregar();
    // Tells the device that these bytes will be read soon, in order (file contents).
    void Antecipar(uint64_t posicao, uint64_t bytes);

    bool Aberto() const { return Handle != nullptr; }
    // The device's length in bytes, for images too (where Tamanho stays 0).
    uint64_t TamanhoDisco() const { return Handle ? Handle->Tamanho() : 0; }
    const std::string& Caminho() const { return caminho_; }
    Relator& Relato() { return relator_; }
    // Whether changes are refused, and why.
    bool SomenteLeitura() const { return !motivoSomenteLeitura_.empty(); }
    const std::string& MotivoSomenteLeitura() const { return motivoSomenteLeitura_; }
    // Refuses a change of the partition map with a message when the disk is read-only.
    bool PodeAlterarMapa();
    // Every header met on the walk of the chain, in chain order.
    const std::vector<CabecalhoLido>& Cabecalhos() const { return cabecalhos_; }

    // The partition of that name; null when the map has none.
    TParticao* ProcurarParticao(const std::string& nome);
    // Asks the copy in progress to stop (a Cancel button, SIGINT): the copies check it between
    // transfers and end with Codigo::Cancelado, leaving nothing partial. Safe to call from a
    // signal handler.
    void PedirInterrupcao() { interrupcao_.store(true, std::memory_order_relaxed); }
    bool Interrompido() const { return interrupcao_.load(std::memory_order_relaxed); }
    void LimparInterrupcao() { interrupcao_.store(false, std::memory_order_relaxed); }
    // A failure when an interruption was asked for.
    Status VerificarInterrupcao() const;

    // The fields of the disk object.
    std::unique_ptr<Dispositivo> Handle;
    bool EhImagem = false;
    std::vector<std::unique_ptr<TParticao>> Particoes;
    int64_t Tamanho = 0;

  private:
    // A partition of exactly that name (the console's own ones too) and type.
    bool CriarComNome(const std::string& nome, int64_t tamanho, uint16_t tipo);
    bool AbrirAberto(std::unique_ptr<Dispositivo> dispositivo, Midia midia, Acesso acesso, LeituraMapa mapa);
    void VerificarDiarioApa();

    Relator& relator_;
    std::atomic<bool> interrupcao_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
    uint64_t posicao_ = 0;
    std::string caminho_;
    std::string motivoSomenteLeitura_;
    std::vector<CabecalhoLido> cabecalhos_;
    RecusaAbertura recusa_ = RecusaAbertura::Nenhuma;
};

// The plan of a partition of exactly that name (not prepared) and type on a map in memory, which
// the plan changes. An empty name is not checked for duplicates.
Resultado<PlanoParticao> PlanejarNoMapa(MapaApa& mapa, const std::string& nome, int64_t tamanho,
                                        uint16_t tipo);

}  // namespace tessivar
