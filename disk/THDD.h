#pragma once

#include <cstdint>
#include <memory>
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

    // Partition creation (see CriarParticao.cpp).
    bool CriarParticao(const std::string& nome, int64_t tamanho);
    bool UltimoCabecalho(ApaHeader& ultimo, int64_t& limite);
    int64_t LimitePedaco(uint32_t comprimento, uint32_t anterior) const;
    int64_t EspacoLivre();

    // Checked transfers at an absolute position: a failure says what failed and where.
    Status LerEm(uint64_t posicao, std::span<std::byte> destino);
    Status GravarEm(uint64_t posicao, std::span<const std::byte> origem);
    Status Descarregar();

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

    // The fields of the disk object.
    std::unique_ptr<Dispositivo> Handle;
    bool EhImagem = false;
    std::vector<std::unique_ptr<TParticao>> Particoes;
    int64_t Tamanho = 0;

private:
    bool AbrirAberto(std::unique_ptr<Dispositivo> dispositivo, Midia midia, Acesso acesso);
    void VerificarDiarioApa();

    Relator& relator_;
    uint64_t posicao_ = 0;
    std::string caminho_;
    std::string motivoSomenteLeitura_;
    std::vector<CabecalhoLido> cabecalhos_;
};

}  // namespace tessivar
