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

// A header met on the walk of the APA chain, whatever its name (for listings and checks).
struct CabecalhoLido {
    uint32_t setor;
    ApaHeader cabecalho;
    bool mantido;  // became a partition of the list
};

// The chain of headers as walked from sector 0.
struct Cadeia {
    std::vector<CabecalhoLido> cabecalhos;
    // Why the walk stopped before a header with `next` 0; empty when it reached the end.
    std::string interrupcao;
};

// A new partition laid out behind the last header: what creating it writes.
struct PlanoParticao {
    std::string nome;
    std::vector<ApaHeader> novos;     // the main header, then its sub-partitions' headers
    ApaHeader ultimo;                 // the old last header, its `next` naming the new partition
    std::optional<ApaHeader> setor0;  // sector 0's header with `prev` naming the new last one
};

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
    bool Abrir(const std::string& caminho, Acesso acesso = Acesso::LeituraEscrita);
    // The same on a device made by the caller (tests).
    bool AbrirDispositivo(std::unique_ptr<Dispositivo> dispositivo, Midia midia,
                          Acesso acesso = Acesso::LeituraEscrita);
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

    // Partition creation.
    bool CriarParticao(const std::string& nome, int64_t tamanho);
    bool UltimoCabecalho(ApaHeader& ultimo, int64_t& limite);
    int64_t LimitePedaco(uint32_t comprimento, uint32_t anterior) const;
    int64_t EspacoLivre();
    // The pieces and headers of a new partition, after every check; nothing is written.
    Resultado<PlanoParticao> PlanejarParticao(const std::string& nome, int64_t tamanho);
    // The largest size, in steps of 128 MiB up to `maximo`, that a new partition can have; 0
    // when none fits.
    int64_t MaiorParticaoPossivel(int64_t maximo);
    // The disk size that partition creation works with: an image file's length too.
    uint64_t Capacidade() const { return EhImagem ? TamanhoDisco() : static_cast<uint64_t>(Tamanho); }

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
    // Set before opening: every named PFS partition (type 0x0100) is kept, system ones too.
    bool TodasPfs = false;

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
    // The plan for a name already prepared; an empty name skips the check for a duplicate.
    Resultado<PlanoParticao> Planejar(const std::string& nome, int64_t tamanho);
    bool AbrirAberto(std::unique_ptr<Dispositivo> dispositivo, Midia midia, Acesso acesso);
    void VerificarDiarioApa();

    Relator& relator_;
    std::atomic<bool> interrupcao_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
    uint64_t posicao_ = 0;
    std::string caminho_;
    std::string motivoSomenteLeitura_;
    std::vector<CabecalhoLido> cabecalhos_;
};

}  // namespace tessivar
