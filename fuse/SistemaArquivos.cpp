// The mount's tree: inode numbers, attributes, lookups, sizes, and the batches of the partitions.
#include "fuse/SistemaArquivos.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <fmt/format.h>

#include "fuse/Estado.h"
#include "pfs/diario/Lote.h"
#include "pfs/operacoes/ArquivoAberto.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/RegistrosPasta.h"
#include "pfs/zonas/Alocacao.h"

namespace tessivar::montagem {

namespace {

// Unchanged for this long, the batches are written; a change never waits longer than the second.
constexpr std::chrono::milliseconds kPausa{100};
// Counted from the oldest change still waiting: changes that keep coming less than 100 ms apart
// would push the pause back without end, and this limit still gets them written.
constexpr std::chrono::milliseconds kMaiorEspera{1000};
// Files say what transfers suit them: whole MiBs.
constexpr blksize_t kBlocoPreferido = 1 << 20;

// A partition's name as a folder name: no "/" (a name the kernel could not list), never "." or
// "..", never empty.
std::string NomeDePasta(const std::string& nome) {
    std::string r = nome;
    std::replace(r.begin(), r.end(), '/', '_');
    // An embedded NUL would end the name early wherever it travels as a C string.
    std::replace(r.begin(), r.end(), '\0', '_');
    // An empty name becomes "_", "." becomes "_." and ".." becomes "_..", so none of them is taken
    // for the folder itself or its parent.
    if (r.empty() || r == "." || r == "..") r = "_" + r;
    return r;
}

}  // namespace

// The disk is held by reference and must outlive this object. The ids of the user running the
// mount are read once and given as the owner of everything shown, since AtributosDe has no owner
// to take from the inode.
SistemaArquivos::SistemaArquivos(THDD& hdd, OpcoesSistema opcoes)
    : hdd_(hdd), opcoes_(std::move(opcoes)), uid_(::getuid()), gid_(::getgid()) {}

SistemaArquivos::~SistemaArquivos() {
    // Open files lose what they did not keep; the batches not written are dropped with them.
    handles_.clear();
    // Handles share ownership of these states, so a state is destroyed only when both maps have
    // let go of it; that has to happen before the batches go.
    arquivos_.clear();
    lotes_.clear();
}

// Fills mostradas_ and lotes_, on which the other methods rely, so it must succeed before any of
// them is called. With one partition asked for, its failure is the answer; with the whole disk, a
// partition that does not mount is skipped and only an empty result fails.
Status SistemaArquivos::Preparar() {
    const auto montar = [&](uint32_t i) -> Status {
        TParticao& p = hdd_.Particao(static_cast<int>(i));
        if (!p.EhPfs()) return Falha(Codigo::ParticaoSemPfs).Particao(p.Nome()).Valor(p.Tipo());
        if (!p.Montar()) return Falha(Codigo::ParticaoNaoMontavel).Particao(p.Nome());
        lotes_[i] = std::make_unique<Lote>(p);
        return Ok();
    };
    if (!opcoes_.particao.empty()) {
        for (int i = 0; i < hdd_.Quantidade(); ++i) {
            const std::string& nome = hdd_.Particao(i).Nome();
            // The name may be given without its leading "+": asking for "JOGOS" finds "JOGOS" or
            // "+JOGOS", whichever comes first on the disk. Asking by name also reaches the system
            // partitions, whatever `todas` says.
            if (nome != opcoes_.particao && nome != "+" + opcoes_.particao) continue;
            TS_PROPAGAR(montar(static_cast<uint32_t>(i)));
            mostradas_.push_back({"", static_cast<uint32_t>(i)});
            // Only after montar, because RaizDe dereferences the root folder of the partition.
            // Once set, inode 1 means this root and EhTopoVirtual is false for every number.
            raizUnica_ = RaizDe(static_cast<uint32_t>(i));
            return Ok();
        }
        return Falha(Codigo::ParticaoInexistente).Particao(opcoes_.particao).Arquivo(hdd_.Caminho());
    }
    for (int i = 0; i < hdd_.Quantidade(); ++i) {
        TParticao& p = hdd_.Particao(i);
        if (!p.EhPfs() || (p.EhSistema() && !opcoes_.todas)) continue;
        if (!montar(static_cast<uint32_t>(i))) continue;  // reported by the mount; the others go on
        std::string nome = NomeDePasta(p.Nome());
        // Cleaning can make two names equal, and a lookup at the top would then reach only the
        // first. Partitions "a/b" and "a_b" both give "a_b", so the second is shown as "a_b~2", a
        // third as "a_b~3".
        for (int n = 2; std::any_of(mostradas_.begin(), mostradas_.end(),
                                    [&](const Mostrada& m) { return m.nome == nome; });
             ++n)
            nome = fmt::format("{}~{}", NomeDePasta(p.Nome()), n);
        mostradas_.push_back({nome, static_cast<uint32_t>(i)});
    }
    if (mostradas_.empty()) return Falha(Codigo::SemParticoesMontaveis).Arquivo(hdd_.Caminho());
    return Ok();
}

// One partition that accepts changes is enough to keep the mount writable; the others then refuse
// on their own, operation by operation. With nothing shown this answers true, so it means
// something only after Preparar.
bool SistemaArquivos::SomenteLeitura() const {
    return std::all_of(mostradas_.begin(), mostradas_.end(),
                       [&](const Mostrada& m) { return !Particao(m.indice)->Alteravel(); });
}

Falha SistemaArquivos::MotivoSomenteLeitura() const {
    Falha r(Codigo::MontadoSomenteLeitura);
    for (const Mostrada& m : mostradas_)
        if (Status s = Particao(m.indice)->Alteravel(); !s) r.Detalhe(s.falha());
    return r;
}

TParticao* SistemaArquivos::Particao(uint32_t indice) const {
    return &hdd_.Particao(static_cast<int>(indice));
}

// The partition must be mounted: its root is dereferenced without a check.
Chave SistemaArquivos::RaizDe(uint32_t indice) const {
    const TPasta& raiz = *Particao(indice)->Raiz();
    return Chave{indice, raiz.SubParticao, raiz.Inode};
}

// Packs the key into one number: partition plus one from bit 40 up, the piece in bits 32 to 39,
// the zone in the low 32. Partition 0, piece 1, zone 0x2000 gives 0x10100002000. The plus one
// keeps these numbers clear of kInoRaiz and of 0, which ItemLista uses for an unread entry.
uint64_t SistemaArquivos::Ino(const Chave& c) const {
    if (raizUnica_ && c == *raizUnica_) return kInoRaiz;
    return (uint64_t{c.particao} + 1) << 40 | uint64_t{c.sub} << 32 | c.zona;
}

// The inverse of Ino. Number 1 gives the single partition's root, or nothing when the top is the
// folder of partitions, so callers that serve that folder test EhTopoVirtual first.
std::optional<Chave> SistemaArquivos::ChaveDe(uint64_t ino) const {
    if (ino == kInoRaiz) return raizUnica_;
    if (ino >> 40 == 0) return std::nullopt;
    const Chave c{static_cast<uint32_t>((ino >> 40) - 1), static_cast<uint8_t>(ino >> 32),
                  static_cast<uint32_t>(ino)};
    const bool mostrada = std::any_of(mostradas_.begin(), mostradas_.end(),
                                      [&](const Mostrada& m) { return m.indice == c.particao; });
    // The partition index comes from the number itself, so it is checked against those shown
    // before anyone indexes the disk's list with it. A dead number stays unknown until a new inode
    // takes it.
    if (!mostrada || mortos_.count(ino)) return std::nullopt;
    return c;
}

Resposta<PastaMontada*> SistemaArquivos::Pasta(const Chave& c) {
    TParticao* p = Particao(c.particao);
    auto m = p->Pastas().Obter(*p, c.zona, c.sub);
    if (!m) return m.falha();
    return *m;
}

// Fills `c` for the caller as well as finding the folder. Only files have an open state, so a key
// found among them is answered ENOTDIR without going to the disk.
Resposta<PastaMontada*> SistemaArquivos::PastaDoIno(uint64_t ino, Chave& c) {
    const auto chave = ChaveDe(ino);
    if (!chave) return Erro{ENOENT};
    c = *chave;
    if (Aberto(c)) return Erro{ENOTDIR};
    return Pasta(c);
}

// An open file's inode in memory wins over the one on the disk, so sizes and times show changes
// not yet kept.
Resposta<PfsInode> SistemaArquivos::InodeDe(const Chave& c) {
    if (EstadoArquivo* e = Aberto(c)) return e->arquivo->Inode();
    auto inode = CarregarInode(*Particao(c.particao), c.zona, c.sub);
    if (!inode) return inode.falha();
    return *inode;
}

struct stat SistemaArquivos::AtributosDe(uint64_t ino, const PfsInode& i) const {
    struct stat st {};
    st.st_ino = ino;
    st.st_nlink = 1;  // links of folders are not counted: tools that walk trees must look inside
    st.st_uid = uid_;
    st.st_gid = gid_;
    st.st_size = static_cast<off_t>(i.size);
    st.st_blksize = kBlocoPreferido;
    // stat counts blocks in units of 512 bytes, whatever st_blksize says.
    st.st_blocks = static_cast<blkcnt_t>(uint64_t{i.zoneCount} * (kBytesZona / 512));
    switch (TipoDe(i)) {
        case TipoEntrada::Pasta:
            st.st_mode = S_IFDIR | 0755;
            break;
        case TipoEntrada::Link: {
            st.st_mode = S_IFLNK | 0777;
            auto alvo = AlvoDoLink(i);
            // The size of a symbolic link is the length of its target; programs use it to size the
            // buffer for readlink.
            st.st_size = alvo ? static_cast<off_t>(alvo->size()) : 0;
            break;
        }
        default:
            st.st_mode = S_IFREG | 0644;
    }
    // A modification time that cannot be converted shows as 1970. The ctime carries the creation
    // time, falling back to the modification time.
    const int64_t modificacao = SegundosDe(i.modifiedTime).value_or(0);
    st.st_mtim.tv_sec = st.st_atim.tv_sec = static_cast<time_t>(modificacao);
    st.st_ctim.tv_sec = static_cast<time_t>(SegundosDe(i.createdTime).value_or(modificacao));
    return st;
}

EntradaFs SistemaArquivos::EntradaDeInode(const Chave& c, const PfsInode& inode) {
    EntradaFs e;
    e.ino = Ino(c);
    if (auto g = geracoes_.find(e.ino); g != geracoes_.end()) e.geracao = g->second;
    e.atributos = AtributosDe(e.ino, inode);
    const EstadoArquivo* aberto = Aberto(c);
    // `pasta` is set only while a new file has no record in its folder; Manter clears it, and
    // later lookups may then be remembered by the kernel.
    e.guardar = !(aberto && aberto->pasta);
    return e;
}

Resposta<EntradaFs> SistemaArquivos::EntradaDe(const Chave& c) {
    auto inode = InodeDe(c);
    if (!inode) return Erro{inode.erro()};
    if (TipoDe(*inode) == TipoEntrada::Ilegivel) return Erro{EIO};
    return EntradaDeInode(c, *inode);
}

struct stat SistemaArquivos::AtributosDoTopo() const {
    struct stat st {};
    st.st_ino = kInoRaiz;
    st.st_mode = S_IFDIR | 0555;
    st.st_nlink = 1;
    st.st_uid = uid_;
    st.st_gid = gid_;
    st.st_blksize = kBlocoPreferido;
    return st;
}

Resposta<EntradaFs> SistemaArquivos::ProcurarNoTopo(std::string_view nome) {
    for (const Mostrada& m : mostradas_)
        if (m.nome == nome) return EntradaDe(RaizDe(m.indice));
    return Erro{ENOENT};
}

// Finds a name in two places: new files not yet kept, which have no record and come back with an
// empty one, then the folder's records. The result also carries the folder and its key, so that
// callers need not resolve the parent again.
Resposta<SistemaArquivos::Achado> SistemaArquivos::Achar(uint64_t pai, std::string_view nome) {
    if (nome.size() > kMaxNome) return Erro{ENAMETOOLONG};
    Chave pc;
    auto m = PastaDoIno(pai, pc);
    if (!m) return Erro{m.erro()};
    if (auto n = novos_.find(pc); n != novos_.end())
        if (auto it = n->second.find(nome); it != n->second.end())
            return Achado{it->second, std::nullopt, *m, pc};
    auto r = (*m)->Procurar(nome);
    if (!r) return Erro{ENOENT};
    return Achado{Chave{pc.particao, r->reg.sub, r->reg.inode}, r, *m, pc};
}

Resposta<EntradaFs> SistemaArquivos::Procurar(uint64_t pai, std::string_view nome) {
    if (EhTopoVirtual(pai)) return ProcurarNoTopo(nome);
    auto a = Achar(pai, nome);
    if (!a) return Erro{a.erro()};
    return EntradaDe(a->chave);
}

Resposta<struct stat> SistemaArquivos::Atributos(uint64_t ino) {
    if (EhTopoVirtual(ino)) return AtributosDoTopo();
    const auto c = ChaveDe(ino);
    if (!c) return Erro{ENOENT};
    auto inode = InodeDe(*c);
    if (!inode) return Erro{inode.erro()};
    return AtributosDe(ino, *inode);
}

Resposta<std::string> SistemaArquivos::LerLink(uint64_t ino) {
    const auto c = ChaveDe(ino);
    if (!c) return Erro{ENOENT};
    auto inode = InodeDe(*c);
    if (!inode) return Erro{inode.erro()};
    if (TipoDe(*inode) != TipoEntrada::Link) return Erro{EINVAL};
    auto alvo = AlvoDoLink(*inode);
    if (!alvo) return Erro{EIO};
    return *alvo;
}

// Adds up one partition, or all those shown when asked at the virtual top, where the first failure
// ends the count. Asking for the free space therefore writes waiting batches.
Resposta<Espaco> SistemaArquivos::EspacoDe(uint64_t ino) {
    Espaco e;
    const auto somar = [&](uint32_t indice) -> int {
        TParticao& p = *Particao(indice);
        // Zones freed by changes still waiting count as free only once the batch is written.
        if (int erro = GravarLote(indice)) return erro;
        auto livres = ZonasDisponiveis(p);
        if (!livres) return ErroDe(livres.falha());
        e.zonas += p.TamanhoTotal() / kBytesZona;
        e.livres += *livres;
        return 0;
    };
    if (EhTopoVirtual(ino)) {
        for (const Mostrada& m : mostradas_)
            if (int erro = somar(m.indice)) return Erro{erro};
        return e;
    }
    const auto c = ChaveDe(ino);
    if (!c) return Erro{ENOENT};
    if (int erro = somar(c->particao)) return Erro{erro};
    return e;
}

Lote* SistemaArquivos::LoteDe(uint32_t particao) {
    auto it = lotes_.find(particao);
    return it == lotes_.end() ? nullptr : it->second.get();
}

// Called after a change. Each call moves the start of the pause, but pendenteDesde_ keeps the time
// of the oldest change, and is set only when a batch really holds something.
void SistemaArquivos::NotarMudanca() {
    ultimaMudanca_ = std::chrono::steady_clock::now();
    if (!pendenteDesde_ && Pendente()) pendenteDesde_ = ultimaMudanca_;
}

bool SistemaArquivos::Pendente() const {
    return std::any_of(lotes_.begin(), lotes_.end(), [](const auto& l) { return !l.second->Vazio(); });
}

// The time left until the nearer of two deadlines. With the last change 30 ms ago and the oldest
// 950 ms ago, the pause has 70 ms left and the limit 50, so the answer is 50. A deadline already
// past gives 0, and nothing waiting gives the largest value.
std::chrono::milliseconds SistemaArquivos::Espera() const {
    if (!Pendente() || !pendenteDesde_) return std::chrono::milliseconds::max();
    const auto agora = std::chrono::steady_clock::now();
    const auto pausa = kPausa - (agora - ultimaMudanca_);
    const auto limite = kMaiorEspera - (agora - *pendenteDesde_);
    const auto espera = std::chrono::duration_cast<std::chrono::milliseconds>(std::min(pausa, limite));
    return std::max(espera, std::chrono::milliseconds{0});
}

int SistemaArquivos::GravarLote(uint32_t particao) {
    Lote* lote = LoteDe(particao);
    if (!lote || lote->Vazio()) return 0;
    if (Status s = lote->Confirmar(); !s) return ErroDe(Particao(particao)->Relatar(s.falha()));
    // Another partition's batch may still be waiting; the time of the oldest change then stands,
    // which can only make that batch go sooner.
    if (!Pendente()) pendenteDesde_.reset();
    return 0;
}

// There is no caller to answer here, so an error number is dropped; GravarLote has already
// reported the failure. With the time cleared, Espera sets no deadline until NotarMudanca notes
// another change.
void SistemaArquivos::GravarPendentes() {
    for (auto& [indice, lote] : lotes_) (void)GravarLote(indice);
    pendenteDesde_.reset();
}

// One partition's failure does not stop the others from being written; the first error is the one
// returned. The disk is flushed last so that the flush covers what the batches wrote.
int SistemaArquivos::SincronizarTudo() {
    int erro = 0;
    for (auto& [indice, lote] : lotes_)
        if (Status s = lote->Confirmar(); !s) {
            Particao(indice)->Relatar(s.falha());
            if (!erro) erro = ErroDe(s.falha());
        }
    pendenteDesde_.reset();
    if (Status s = hdd_.Descarregar(); !s && !erro) erro = ErroDe(s.falha());
    return erro;
}

Status SistemaArquivos::Encerrar() {
    // What files still open did not keep is dropped, as a cut would drop it.
    handles_.clear();
    arquivos_.clear();
    // These names point to files just dropped and have no record on the disk, so they vanish with
    // them.
    novos_.clear();
    Status r;
    // Every batch is tried even after a failure, and `r` keeps the first one. The batches must be
    // confirmed before lotes_ is cleared, which would drop their changes.
    for (auto& [indice, lote] : lotes_)
        if (Status s = lote->Confirmar(); !s && r) r = Particao(indice)->Relatar(s.falha());
    lotes_.clear();
    pendenteDesde_.reset();
    if (Status s = hdd_.Descarregar(); !s && r) r = hdd_.Relatar(s.falha());
    return r;
}

}  // namespace tessivar::montagem
