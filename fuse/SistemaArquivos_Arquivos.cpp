// Files of the mount: opening, creating, reading, writing, keeping, truncating, times.
#include <cerrno>

#include "disk/PfsTime.h"
#include "fuse/Estado.h"
#include "fuse/SistemaArquivos.h"
#include "pfs/operacoes/OperacoesArquivo.h"
#include "pfs/particao/THDD.h"
#include "pfs/registros/Inodes.h"

namespace tessivar::montagem {

// Turns a core failure into the error number for the kernel, and passes it to the partition's
// report only for EIO or a device failure.
int SistemaArquivos::Relatar(uint32_t particao, const Falha& f) {
    const int erro = ErroDe(f);
    // What a program is told and can act on is not the mount's to report; the rest is.
    if (erro == EIO || f.ClasseDaFalha() == Classe::Dispositivo) Particao(particao)->Relatar(f);
    return erro;
}

// The pointer is borrowed: it lasts while arquivos_ or a handle still holds the state.
SistemaArquivos::EstadoArquivo* SistemaArquivos::Aberto(const Chave& c) {
    auto it = arquivos_.find(c);
    return it == arquivos_.end() ? nullptr : it->second.get();
}

// Gives the one state shared by all who have the file open, reading it from the disk the first
// time. It does not count as an opening: the caller must take a handle, as Abrir does, or call
// Largar, or the state stays in arquivos_.
Resposta<SistemaArquivos::EstadoArquivo*> SistemaArquivos::Estado(const Chave& c) {
    if (EstadoArquivo* e = Aberto(c)) return e;
    auto inode = InodeDe(c);
    if (!inode) return Erro{inode.erro()};
    if (TipoDe(*inode) == TipoEntrada::Pasta) return Erro{EISDIR};
    if (TipoDe(*inode) != TipoEntrada::Arquivo) return Erro{EINVAL};
    auto f = ArquivoAberto::Abrir(*Particao(c.particao), c.zona, c.sub);
    if (!f) return Erro{Relatar(c.particao, f.falha())};
    auto e = std::make_shared<EstadoArquivo>();
    e->chave = c;
    e->arquivo = std::move(*f);
    arquivos_[c] = e;
    return e.get();
}

void SistemaArquivos::Largar(const Chave& c) {
    auto it = arquivos_.find(c);
    if (it == arquivos_.end()) return;
    // A new file that was never kept leaves no trace: no record, its zones free again.
    if (it->second->pasta) Morreu(c);
    // Erased by key and not through `it`, which Morreu may already have invalidated; a key no
    // longer there is simply ignored.
    arquivos_.erase(c);
}

// Bumping the generation lets the kernel tell a later inode with the same number from this one:
// the first file shows generation 0, the next one in the same place 1. Until then mortos_ makes
// ChaveDe refuse the number.
void SistemaArquivos::Morreu(const Chave& c) {
    const uint64_t ino = Ino(c);
    ++geracoes_[ino];
    mortos_.insert(ino);
    auto it = arquivos_.find(c);
    if (it == arquivos_.end()) return;
    EstadoArquivo& e = *it->second;
    if (e.pasta) {
        novos_[*e.pasta].erase(e.nome);
        e.pasta.reset();
    }
    e.arquivo->Descartar();
    // Handles still open get ESTALE from Ler and Gravar, and Manter stops at the error, so the
    // discarded content is never written.
    e.erro = ESTALE;
    // Handles still open keep the state; the number may go to a new inode.
    arquivos_.erase(it);
}

Resposta<uint64_t> SistemaArquivos::Abrir(uint64_t ino, bool escrita, bool truncar) {
    if (EhTopoVirtual(ino)) return Erro{EISDIR};
    const auto c = ChaveDe(ino);
    if (!c) return Erro{ENOENT};
    if (escrita)
        if (Status s = Particao(c->particao)->Alteravel(); !s) return Erro{ErroDe(s.falha())};
    // Noted before Estado, which registers the file and would make the answer always true. If the
    // truncation fails, a state opened just for this call is dropped, while one that others use
    // stays.
    const bool jaAberto = Aberto(*c) != nullptr;
    auto e = Estado(*c);
    if (!e) return Erro{e.erro()};
    if (escrita && truncar && !(*e)->erro)
        if (Status s = (*e)->arquivo->Truncar(0); !s) {
            if (!jaAberto) Largar(*c);
            return Erro{Relatar(c->particao, s.falha())};
        }
    // Counted only once nothing more can fail, so a refused open leaves the count as it was.
    ++(*e)->abertos;
    const uint64_t h = proximoHandle_++;
    handles_[h] = std::make_unique<Handle>(Handle{arquivos_.at(*c), escrita});
    return h;
}

// Creates the inode but no folder record: until Manter writes it, the name lives in novos_, where
// Achar finds it. The handle is always open for writing and is the first opening counted.
Resposta<SistemaArquivos::Criado> SistemaArquivos::Criar(uint64_t pai, std::string_view nome) {
    Chave pc;
    auto m = PastaParaNova(pai, nome, pc);
    if (!m) return Erro{m.erro()};
    TParticao& p = *Particao(pc.particao);
    if (Status s = (*m)->Alteravel(); !s) return Erro{Relatar(pc.particao, s.falha())};
    auto f = ArquivoAberto::Criar(p);
    if (!f) return Erro{Relatar(pc.particao, f.falha())};
    auto e = std::make_shared<EstadoArquivo>();
    e->chave = Chave{pc.particao, (*f)->Sub(), (*f)->Zona()};
    e->arquivo = std::move(*f);
    e->abertos = 1;
    e->pasta = pc;
    e->nome = std::string(nome);
    const Chave c = e->chave;
    arquivos_[c] = e;
    novos_[pc][e->nome] = c;
    // The new inode may sit where a dead one was. Its number is valid again, with the generation
    // Morreu left, so the kernel does not confuse the two.
    mortos_.erase(Ino(c));
    const uint64_t h = proximoHandle_++;
    handles_[h] = std::make_unique<Handle>(Handle{e, true});
    return Criado{EntradaDeInode(c, e->arquivo->Inode()), h};
}

// Only a dead inode stops reads; after a failed write the handle can still read what the state
// holds.
Resposta<size_t> SistemaArquivos::Ler(uint64_t handle, uint64_t deslocamento, std::span<std::byte> destino) {
    auto h = handles_.find(handle);
    if (h == handles_.end()) return Erro{EBADF};
    EstadoArquivo& e = *h->second->estado;
    if (e.erro == ESTALE) return Erro{ESTALE};
    auto n = e.arquivo->Ler(deslocamento, destino);
    if (!n) return Erro{Relatar(e.chave.particao, n.falha())};
    return *n;
}

// Either the whole span is written or an error is returned. When space runs out, waiting changes
// of the partition are written and the write tried once more. A failure stays in e.erro, so later
// writes through any handle of the file, and its close, answer the same error.
Resposta<size_t> SistemaArquivos::Gravar(uint64_t handle, uint64_t deslocamento,
                                         std::span<const std::byte> origem) {
    auto h = handles_.find(handle);
    if (h == handles_.end() || !h->second->escrita) return Erro{EBADF};
    EstadoArquivo& e = *h->second->estado;
    if (e.erro) return Erro{e.erro};
    Status s = e.arquivo->Gravar(deslocamento, origem);
    // Zones freed by changes still waiting are handed out once the batch is on the disk.
    if (!s && s.falha().ClasseDaFalha() == Classe::SemEspaco && LoteDe(e.chave.particao) &&
        !LoteDe(e.chave.particao)->Vazio() && GravarLote(e.chave.particao) == 0)
        s = e.arquivo->Gravar(deslocamento, origem);
    if (!s) {
        // Nothing of this file's changes will be kept: a half file is never left behind.
        e.erro = Relatar(e.chave.particao, s.falha());
        return Erro{e.erro};
    }
    return origem.size();
}

// Moves a file's changes from memory into the partition's batch as one step; it does not itself
// sync them to the disk. With nothing pending it costs nothing, so each flush and close may call
// it.
int SistemaArquivos::Manter(EstadoArquivo& e) {
    if (e.erro) return e.erro;
    if (!e.arquivo->Pendente()) return 0;
    return Mudanca(e.chave.particao, [&]() -> int {
        Status s;
        if (e.pasta) {
            auto m = Pasta(*e.pasta);
            if (!m) return e.erro = m.erro();
            s = e.arquivo->Guardar(**m, e.nome);
            if (s) {
                // Only after Guardar succeeds: until the record exists, this is the only place
                // where the name can be found. Clearing `pasta` then keeps Largar from treating
                // the file as one never kept.
                novos_[*e.pasta].erase(e.nome);
                e.pasta.reset();
            }
        } else {
            s = e.arquivo->Guardar();
        }
        if (!s) e.erro = Relatar(e.chave.particao, s.falha());
        return e.erro;
    });
}

int SistemaArquivos::Descarregar(uint64_t handle) {
    auto h = handles_.find(handle);
    if (h == handles_.end()) return EBADF;
    if (!h->second->escrita) return 0;
    return Manter(*h->second->estado);
}

// The handle is gone whatever the result; an error only tells that the changes were not kept. The
// copied pointer keeps the state alive after the handle is erased.
int SistemaArquivos::Fechar(uint64_t handle) {
    auto h = handles_.find(handle);
    if (h == handles_.end()) return EBADF;
    const std::shared_ptr<EstadoArquivo> e = h->second->estado;
    const bool escrita = h->second->escrita;
    handles_.erase(h);
    const bool ultimo = --e->abertos == 0;
    // The last handle keeps what the others left (a truncation through another call, too).
    const int erro = escrita || ultimo ? Manter(*e) : 0;
    // If the inode died while open, its key may already belong to a new file. Comparing the
    // pointers keeps this close from dropping that other file's state.
    if (ultimo && Aberto(e->chave) == e.get()) Largar(e->chave);
    return erro;
}

// First the file's own changes enter the batch, then all batches are written; the other order
// would leave this file out. A handle open for reading still writes the batches.
int SistemaArquivos::Sincronizar(uint64_t handle) {
    auto h = handles_.find(handle);
    if (h == handles_.end()) return EBADF;
    if (h->second->escrita)
        if (int erro = Manter(*h->second->estado)) return erro;
    return SincronizarTudo();
}

// The type is checked before the partition's right to change, so a folder answers EISDIR to a new
// size even on a read-only partition, and a link EINVAL.
int SistemaArquivos::TruncarOuTocar(const Chave& c, const MudancaAtributos& m) {
    TParticao& p = *Particao(c.particao);
    auto inode = InodeDe(c);
    if (!inode) return inode.erro();
    const TipoEntrada tipo = TipoDe(*inode);
    if (m.tamanho && tipo == TipoEntrada::Pasta) return EISDIR;
    if (m.tamanho && tipo != TipoEntrada::Arquivo) return EINVAL;
    if (Status s = p.Alteravel(); !s) return ErroDe(s.falha());
    const std::optional<PfsTime> quando =
        m.modificacao ? std::optional(PfsTimeDe(*m.modificacao)) : std::nullopt;
    if (tipo != TipoEntrada::Arquivo) {
        if (!quando) return 0;
        // A folder's or a link's times: one change of its own.
        return Mudanca(c.particao, [&]() -> int {
            Status s = DefinirTempos(p, c.zona, c.sub, *quando, inode->createdTime, *quando);
            return s ? 0 : Relatar(c.particao, s.falha());
        });
    }
    // A file: through its open state, kept with its other changes (at once when none is open).
    const bool temporario = Aberto(c) == nullptr;
    auto e = Estado(c);
    if (!e) return e.erro();
    int erro = (*e)->erro;
    if (!erro && m.tamanho)
        if (Status s = (*e)->arquivo->Truncar(*m.tamanho); !s) erro = Relatar(c.particao, s.falha());
    // After the truncation, so the time asked for is the last one set. The creation time is passed
    // back unchanged.
    if (!erro && quando) (*e)->arquivo->DefinirTempos(*quando, (*e)->arquivo->Inode().createdTime, *quando);
    if (temporario) {
        if (!erro) erro = Manter(**e);
        // Dropped on failure too: no handle would ever close this state. A file that others have
        // open skips this, and its change waits in memory for their flush or close.
        Largar(c);
    }
    return erro;
}

// A request with neither size nor time, such as a change of mode alone, changes nothing and still
// succeeds with the current attributes. So does any request on the virtual top.
Resposta<struct stat> SistemaArquivos::MudarAtributos(uint64_t ino, const MudancaAtributos& m) {
    if (!EhTopoVirtual(ino) && (m.tamanho || m.modificacao)) {
        const auto c = ChaveDe(ino);
        if (!c) return Erro{ENOENT};
        if (int erro = TruncarOuTocar(*c, m)) return Erro{erro};
    }
    return Atributos(ino);
}

}  // namespace tessivar::montagem
