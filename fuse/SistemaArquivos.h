#pragma once

#include <sys/stat.h>

#include <chrono>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fuse/Erros.h"

namespace tessivar {
class ArquivoAberto;
class Lote;
class PastaMontada;
class THDD;
class TParticao;
struct PfsInode;
}  // namespace tessivar

namespace tessivar::montagem {

// The number of the mount's top folder, as the kernel names it.
inline constexpr uint64_t kInoRaiz = 1;

// Where an inode lives: the partition (its place in the disk's list), the piece and the zone.
struct Chave {
    uint32_t particao = 0;
    uint8_t sub = 0;
    uint32_t zona = 0;
    auto operator<=>(const Chave&) const = default;
};

// What the mount shows.
struct OpcoesSistema {
    std::string particao;  // that partition at the top; empty: every one, a folder each
    bool todas = false;    // the console's own partitions ("__…") too
};

// An entry for the kernel: its number, the generation of that number and its attributes.
struct EntradaFs {
    uint64_t ino = 0;
    uint64_t geracao = 0;
    struct stat atributos {};
    // Whether the kernel may keep the name for the whole mount, or must ask again at its next
    // lookup (a file not yet kept, which may still vanish).
    bool guardar = true;
};

// An entry of a folder listing; `entrada.ino` is 0 when its attributes could not be read.
struct ItemLista {
    std::string nome;
    uint64_t ino = 0;
    uint32_t tipo = 0;  // the S_IF… bits
    std::optional<EntradaFs> entrada;
};

// A change of attributes asked for (truncation, times; modes and owners are not kept).
struct MudancaAtributos {
    std::optional<uint64_t> tamanho;
    std::optional<int64_t> modificacao;  // seconds since 1970
};

// Totals of a partition, or of all the partitions shown, in zones.
struct Espaco {
    uint64_t zonas = 0, livres = 0;
};

// The disk's partitions as one tree of folders and files, answering the operations of a file
// system in user space by inode numbers and names, through the core. An inode's number comes
// from where it lives; the top folder is 1 (the partition's root, or a folder of the partitions).
//
// Metadata changes go through each partition's log, gathered in a batch that stays open over
// the operations and is written when it holds a round's worth, when nothing has been asked for a
// moment, at fsync and at the end. A file open for writing keeps its changes in memory
// (pfs/ArquivoAberto.h) until it is closed or synced: a new file enters its folder only then, an
// emptied file keeps its old content on the disk until then, and a file whose write failed is
// dropped. Single-threaded: one call at a time.
class SistemaArquivos {
  public:
    SistemaArquivos(THDD& hdd, OpcoesSistema opcoes);
    ~SistemaArquivos();
    SistemaArquivos(const SistemaArquivos&) = delete;
    SistemaArquivos& operator=(const SistemaArquivos&) = delete;

    // Mounts the partitions shown; a failure says why (a partition that does not exist or holds
    // no PFS, or none at all to show).
    Status Preparar();
    // Every partition shown refuses changes: the mount is made read-only. The reasons, one a line.
    bool SomenteLeitura() const;
    Falha MotivoSomenteLeitura() const;

    Resposta<EntradaFs> Procurar(uint64_t pai, std::string_view nome);
    Resposta<struct stat> Atributos(uint64_t ino);
    Resposta<struct stat> MudarAtributos(uint64_t ino, const MudancaAtributos& m);
    Resposta<std::string> LerLink(uint64_t ino);
    Resposta<Espaco> EspacoDe(uint64_t ino);

    Resposta<EntradaFs> CriarPasta(uint64_t pai, std::string_view nome);
    Resposta<EntradaFs> CriarLink(uint64_t pai, std::string_view nome, std::string_view alvo);
    int Excluir(uint64_t pai, std::string_view nome);
    int ExcluirPasta(uint64_t pai, std::string_view nome);
    // `substituir`: an entry of the new name is replaced (else EEXIST).
    int Mover(uint64_t pai, std::string_view nome, uint64_t novoPai, std::string_view novoNome,
              bool substituir);

    // A file opened: a handle for the calls below. `truncar` empties it (O_TRUNC).
    Resposta<uint64_t> Abrir(uint64_t ino, bool escrita, bool truncar);
    struct Criado {
        EntradaFs entrada;
        uint64_t handle;
    };
    Resposta<Criado> Criar(uint64_t pai, std::string_view nome);
    Resposta<size_t> Ler(uint64_t handle, uint64_t deslocamento, std::span<std::byte> destino);
    Resposta<size_t> Gravar(uint64_t handle, uint64_t deslocamento, std::span<const std::byte> origem);
    // A close of one descriptor (flush): the file's changes are kept.
    int Descarregar(uint64_t handle);
    // The last close of the handle (release).
    int Fechar(uint64_t handle);
    // fsync: the changes kept and written to the disk with everything before them.
    int Sincronizar(uint64_t handle);

    // A folder's entries as they are now, for the reads of one listing.
    Resposta<uint64_t> AbrirPasta(uint64_t ino);
    // The entries from position `de`; with `atributos`, each with its attributes (one read of
    // the folder's inodes for the whole listing).
    Resposta<std::span<const ItemLista>> Listar(uint64_t handle, uint64_t de, bool atributos);
    void FecharPasta(uint64_t handle);
    // fsyncdir, and fsync of the whole mount: every batch written.
    int SincronizarTudo();

    // Whether a batch holds changes not yet written, and how long it may wait more: written at
    // once when nothing is asked within the pause, or when the oldest change is this old.
    bool Pendente() const;
    std::chrono::milliseconds Espera() const;
    void GravarPendentes();
    // At the end of the mount: files still open lose what they did not keep (as a cut would),
    // the batches are written and the disk flushed. The failure, when something did not reach
    // the disk.
    Status Encerrar();

    // The inode number of the partition root shown at the top (in a single-partition mount),
    // for tests that reach past the kernel.
    uint64_t Ino(const Chave& c) const;

  private:
    struct Mostrada {
        std::string nome;  // the folder's name at the top (the whole-disk mount)
        uint32_t indice;   // in the disk's partition list
    };
    struct EstadoArquivo;
    struct Handle;
    struct Listagem;
    using NovosDaPasta = std::map<std::string, Chave, std::less<>>;

    // Where a number points: a partition's inode, or the folder of the partitions (nothing).
    std::optional<Chave> ChaveDe(uint64_t ino) const;
    bool EhTopoVirtual(uint64_t ino) const { return ino == kInoRaiz && !raizUnica_; }
    TParticao* Particao(uint32_t indice) const;
    Chave RaizDe(uint32_t indice) const;
    Resposta<PastaMontada*> Pasta(const Chave& c);
    Resposta<PastaMontada*> PastaDoIno(uint64_t ino, Chave& c);
    // The attributes of an inode as read, or as a file open in memory holds it.
    struct stat AtributosDe(uint64_t ino, const PfsInode& inode) const;
    Resposta<PfsInode> InodeDe(const Chave& c);
    Resposta<EntradaFs> EntradaDe(const Chave& c);
    EntradaFs EntradaDeInode(const Chave& c, const PfsInode& inode);
    Resposta<EntradaFs> ProcurarNoTopo(std::string_view nome);
    struct stat AtributosDoTopo() const;
    // The entry `nome` of a folder: a new file not yet kept, or a record.
    struct Achado;
    Resposta<Achado> Achar(uint64_t pai, std::string_view nome);

    // Runs a change of one partition as one step of its batch; writes the steps before it when
    // the batch no longer fits in a round.
    template <class F>
    auto Mudanca(uint32_t particao, F f) -> decltype(f());
    int ValidarNome(std::string_view nome) const;
    // The error number of a core failure, reported when it is not one the caller acts on.
    int Relatar(uint32_t particao, const Falha& f);
    Lote* LoteDe(uint32_t particao);
    // Writes the partition's batch now; the error number when it fails.
    int GravarLote(uint32_t particao);
    void NotarMudanca();

    // Files open.
    Resposta<EstadoArquivo*> Estado(const Chave& c);
    EstadoArquivo* Aberto(const Chave& c);
    int Manter(EstadoArquivo& e);
    void Largar(const Chave& c);
    // A file's inode is gone (deleted, replaced, dropped): its open state is dropped and its number
    // gets a new generation.
    void Morreu(const Chave& c);
    int TruncarOuTocar(const Chave& c, const MudancaAtributos& m);

    // Folders.
    // The folder a new entry `nome` goes into: refused when the name is taken or cannot be held,
    // or the partition refuses changes.
    Resposta<PastaMontada*> PastaParaNova(uint64_t pai, std::string_view nome, Chave& pc);
    template <class F>
    Resposta<EntradaFs> Acrescentar(uint64_t pai, std::string_view nome, F acrescentar);
    int ExcluirAchado(const Achado& a);
    int Vazia(const Chave& c);
    void LerAtributos(Listagem& l);

    THDD& hdd_;
    OpcoesSistema opcoes_;
    std::vector<Mostrada> mostradas_;
    std::optional<Chave> raizUnica_;  // the partition's root, when one partition is shown
    std::map<uint32_t, std::unique_ptr<Lote>> lotes_;
    std::map<Chave, std::shared_ptr<EstadoArquivo>> arquivos_;  // by the file's inode
    std::map<Chave, NovosDaPasta> novos_;                       // new files not yet kept, by their folder
    std::unordered_map<uint64_t, std::unique_ptr<Handle>> handles_;
    std::unordered_map<uint64_t, std::unique_ptr<Listagem>> listagens_;
    uint64_t proximoHandle_ = 1;
    std::unordered_map<uint64_t, uint64_t> geracoes_;
    std::set<uint64_t> mortos_;  // numbers whose inode is gone, until a new one takes them
    std::optional<std::chrono::steady_clock::time_point> pendenteDesde_;
    std::chrono::steady_clock::time_point ultimaMudanca_;
    uint32_t uid_, gid_;
};

}  // namespace tessivar::montagem
