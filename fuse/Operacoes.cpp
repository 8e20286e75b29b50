// The kernel's requests, as libfuse's low-level interface hands them over, answered by the
// mount's tree (fuse/SistemaArquivos.h).
#include "fuse/Operacoes.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "disk/Bytes.h"
#include "fuse/SistemaArquivos.h"
#include "pfs/registros/RegistrosPasta.h"

namespace tessivar::montagem {

namespace {

// The kernel keeps entries and attributes for the whole mount: nothing changes them but it.
constexpr double kParaSempre = 1e9;
// 1,048,576 bytes, asked for both a single write and the read-ahead.
constexpr unsigned kMaiorTransferencia = 1u << 20;

// The user data is the tree that Montar gave to fuse_session_new; it is declared before the
// session there, and so outlives it.
SistemaArquivos& S(fuse_req_t req) {
    return *static_cast<SistemaArquivos*>(fuse_req_userdata(req));
}

// Shared by lookups, creations and detailed listings, so that an entry gets the same cache times
// whichever request brought it.
fuse_entry_param Parametros(const EntradaFs& e) {
    fuse_entry_param p{};
    p.ino = e.ino;
    p.generation = e.geracao;
    p.attr = e.atributos;
    p.attr_timeout = kParaSempre;
    // A name that may still vanish is asked for again at its next lookup.
    p.entry_timeout = e.guardar ? kParaSempre : 0;
    return p;
}

void ResponderEntrada(fuse_req_t req, const Resposta<EntradaFs>& r) {
    if (r) {
        // The cast is there because Resposta's operator* is not const; the entry is only read.
        const fuse_entry_param p = Parametros(*const_cast<Resposta<EntradaFs>&>(r));
        fuse_reply_entry(req, &p);
    } else {
        fuse_reply_err(req, r.erro());
    }
}

void Iniciar(void*, fuse_conn_info* conn) {
    conn->max_write = kMaiorTransferencia;
    conn->max_readahead = kMaiorTransferencia;
    conn->time_gran = 1000000000;  // times are kept in whole seconds
    // The only writer is this mount: a changed time never means that someone else changed data.
    conn->want &= ~FUSE_CAP_AUTO_INVAL_DATA;
    // Capabilities are wanted only where the kernel offers them, as libfuse refuses a session that
    // wants others. With this one O_TRUNC arrives in the open itself, where Abrir passes it on,
    // and not as a separate change of size.
    if (conn->capable & FUSE_CAP_ATOMIC_O_TRUNC) conn->want |= FUSE_CAP_ATOMIC_O_TRUNC;
    // Listings that will be followed by a look at each entry bring the attributes along.
    if (conn->capable & FUSE_CAP_READDIRPLUS) conn->want |= FUSE_CAP_READDIRPLUS | FUSE_CAP_READDIRPLUS_AUTO;
}

void Procurar(fuse_req_t req, fuse_ino_t pai, const char* nome) {
    auto r = S(req).Procurar(pai, nome);
    if (!r && r.erro() == ENOENT) {
        // A name that is not there stays so until the kernel itself makes it.
        fuse_entry_param p{};
        // Inode 0 with a timeout is an absence the kernel caches; a plain ENOENT reply would bring
        // the same lookup back each time.
        p.entry_timeout = kParaSempre;
        fuse_reply_entry(req, &p);
        return;
    }
    ResponderEntrada(req, r);
}

// The kernel awaits no answer to a forget, but fuse_reply_none must still be called to release the
// request.
void Esquecer(fuse_req_t req, fuse_ino_t, uint64_t) {
    fuse_reply_none(req);
}

void Atributos(fuse_req_t req, fuse_ino_t ino, fuse_file_info*) {
    auto r = S(req).Atributos(ino);
    if (r)
        fuse_reply_attr(req, &*r, kParaSempre);
    else
        fuse_reply_err(req, r.erro());
}

void MudarAtributos(fuse_req_t req, fuse_ino_t ino, struct stat* attr, int mudar, fuse_file_info*) {
    MudancaAtributos m;
    if (mudar & FUSE_SET_ATTR_SIZE) {
        // Checked before the cast, which would turn -1 into an enormous unsigned size.
        if (attr->st_size < 0) return (void)fuse_reply_err(req, EINVAL);
        m.tamanho = static_cast<uint64_t>(attr->st_size);
    }
    // The kernel sets the plain MTIME bit along with MTIME_NOW, so "now" has to be tested first.
    if (mudar & FUSE_SET_ATTR_MTIME_NOW)
        m.modificacao = std::time(nullptr);
    else if (mudar & FUSE_SET_ATTR_MTIME)
        m.modificacao = attr->st_mtim.tv_sec;
    // Modes, owners and access times are not kept: asking for them changes nothing.
    auto r = S(req).MudarAtributos(ino, m);
    if (r)
        fuse_reply_attr(req, &*r, kParaSempre);
    else
        fuse_reply_err(req, r.erro());
}

void LerLink(fuse_req_t req, fuse_ino_t ino) {
    auto r = S(req).LerLink(ino);
    if (r)
        fuse_reply_readlink(req, r->c_str());
    else
        fuse_reply_err(req, r.erro());
}

void CriarNo(fuse_req_t req, fuse_ino_t pai, const char* nome, mode_t modo, dev_t) {
    // Only a regular file has a place on the console's disk.
    if (!S_ISREG(modo)) return (void)fuse_reply_err(req, ENOTSUP);
    auto r = S(req).Criar(pai, nome);
    if (!r) return (void)fuse_reply_err(req, r.erro());
    // mknod leaves no file open, unlike create, so the handle is closed at once; the entry is then
    // looked up afresh for the reply.
    if (int erro = S(req).Fechar(r->handle)) return (void)fuse_reply_err(req, erro);
    ResponderEntrada(req, S(req).Procurar(pai, nome));
}

void CriarPasta(fuse_req_t req, fuse_ino_t pai, const char* nome, mode_t) {
    ResponderEntrada(req, S(req).CriarPasta(pai, nome));
}

// The tree returns 0 or an errno, and fuse_reply_err with 0 is how libfuse reports success.
void Excluir(fuse_req_t req, fuse_ino_t pai, const char* nome) {
    fuse_reply_err(req, S(req).Excluir(pai, nome));
}

void ExcluirPasta(fuse_req_t req, fuse_ino_t pai, const char* nome) {
    fuse_reply_err(req, S(req).ExcluirPasta(pai, nome));
}

void CriarLink(fuse_req_t req, const char* alvo, fuse_ino_t pai, const char* nome) {
    ResponderEntrada(req, S(req).CriarLink(pai, nome, alvo));
}

void Mover(fuse_req_t req, fuse_ino_t pai, const char* nome, fuse_ino_t novoPai, const char* novoNome,
           unsigned int flags) {
    // An exchange of two entries is not one change the console's folders can make.
    if (flags & ~static_cast<unsigned>(RENAME_NOREPLACE)) return (void)fuse_reply_err(req, EINVAL);
    // The last argument says whether an existing target may be replaced: flags 0 gives true,
    // RENAME_NOREPLACE gives false.
    fuse_reply_err(req, S(req).Mover(pai, nome, novoPai, novoNome, !(flags & RENAME_NOREPLACE)));
}

void Ligar(fuse_req_t req, fuse_ino_t, fuse_ino_t, const char*) {
    // One inode under two names is damage on the console's disk.
    fuse_reply_err(req, ENOTSUP);
}

void Abrir(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
    const int acesso = fi->flags & O_ACCMODE;
    // Anything but O_RDONLY counts as writing, O_RDWR included.
    auto r = S(req).Abrir(ino, acesso != O_RDONLY, (fi->flags & O_TRUNC) != 0);
    if (!r) return (void)fuse_reply_err(req, r.erro());
    fi->fh = *r;
    // Pages cached by earlier opens stay valid, since file data changes only through this mount.
    fi->keep_cache = 1;
    fuse_reply_open(req, fi);
}

void Criar(fuse_req_t req, fuse_ino_t pai, const char* nome, mode_t, fuse_file_info* fi) {
    auto r = S(req).Criar(pai, nome);
    if (!r) return (void)fuse_reply_err(req, r.erro());
    fi->fh = r->handle;
    fi->keep_cache = 1;
    const fuse_entry_param p = Parametros(r->entrada);
    fuse_reply_create(req, &p, fi);
}

// One buffer reused by all reads, which works because Servir handles one request at a time;
// parallel requests would overwrite each other's data.
std::vector<std::byte>& Buffer() {
    static std::vector<std::byte> buffer;
    return buffer;
}

void Ler(fuse_req_t req, fuse_ino_t, size_t tamanho, off_t deslocamento, fuse_file_info* fi) {
    std::vector<std::byte>& buffer = Buffer();
    buffer.resize(tamanho);
    // `n` may be less than asked, and only that many bytes are sent, so leftovers of an earlier
    // read stay out of the reply.
    auto n = S(req).Ler(fi->fh, static_cast<uint64_t>(deslocamento), buffer);
    if (n)
        fuse_reply_buf(req, reinterpret_cast<const char*>(buffer.data()), *n);
    else
        fuse_reply_err(req, n.erro());
}

void Gravar(fuse_req_t req, fuse_ino_t, const char* dados, size_t tamanho, off_t deslocamento,
            fuse_file_info* fi) {
    auto n = S(req).Gravar(fi->fh, static_cast<uint64_t>(deslocamento),
                           std::span(reinterpret_cast<const std::byte*>(dados), tamanho));
    if (n)
        fuse_reply_write(req, *n);
    else
        fuse_reply_err(req, n.erro());
}

// Comes at each close() of a descriptor, so possibly several times for one handle. Its error is
// what close() returns to the program, while the kernel ignores the one from Fechar.
void Descarregar(fuse_req_t req, fuse_ino_t, fuse_file_info* fi) {
    fuse_reply_err(req, S(req).Descarregar(fi->fh));
}

void Fechar(fuse_req_t req, fuse_ino_t, fuse_file_info* fi) {
    fuse_reply_err(req, S(req).Fechar(fi->fh));
}

void Sincronizar(fuse_req_t req, fuse_ino_t, int, fuse_file_info* fi) {
    fuse_reply_err(req, S(req).Sincronizar(fi->fh));
}

void AbrirPasta(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
    auto r = S(req).AbrirPasta(ino);
    if (!r) return (void)fuse_reply_err(req, r.erro());
    fi->fh = *r;
    fuse_reply_open(req, fi);
}

// Offsets are positions in the listing: each entry carries that of the one after it, and the
// kernel sends the last one it took back as `de`. From `de` 10, the first entry carries 11. An
// empty reply marks the end.
void Listar(fuse_req_t req, size_t tamanho, off_t de, fuse_file_info* fi, bool mais) {
    auto itens = S(req).Listar(fi->fh, static_cast<uint64_t>(de), mais);
    if (!itens) return (void)fuse_reply_err(req, itens.erro());
    std::vector<char> buffer(tamanho);
    size_t usado = 0;
    off_t proximo = de;
    for (const ItemLista& item : *itens) {
        ++proximo;
        char* onde = buffer.data() + usado;
        const size_t resta = tamanho - usado;
        size_t n = 0;
        if (mais) {
            fuse_entry_param p{};
            // Without an entry the inode in `p` stays 0, which tells the kernel to take just the
            // name and type and cache no lookup.
            if (item.entrada) p = Parametros(*item.entrada);
            p.attr.st_ino = item.ino;
            if (!item.entrada) p.attr.st_mode = item.tipo;
            n = fuse_add_direntry_plus(req, onde, resta, item.nome.c_str(), &p, proximo);
        } else {
            struct stat st {};
            st.st_ino = item.ino;
            st.st_mode = item.tipo;
            n = fuse_add_direntry(req, onde, resta, item.nome.c_str(), &st, proximo);
        }
        // libfuse returns the size an entry needs even when it does not fit, and then writes
        // nothing. A plain entry with a 5-letter name takes 24 + 5 bytes, rounded up to 32, so
        // 4096 bytes hold 128 of them and the next one ends the loop.
        if (n > resta) break;
        usado += n;
    }
    fuse_reply_buf(req, buffer.data(), usado);
}

void ListarNomes(fuse_req_t req, fuse_ino_t, size_t tamanho, off_t de, fuse_file_info* fi) {
    Listar(req, tamanho, de, fi, false);
}

void ListarComAtributos(fuse_req_t req, fuse_ino_t, size_t tamanho, off_t de, fuse_file_info* fi) {
    Listar(req, tamanho, de, fi, true);
}

void FecharPasta(fuse_req_t req, fuse_ino_t, fuse_file_info* fi) {
    S(req).FecharPasta(fi->fh);
    fuse_reply_err(req, 0);
}

// Writes out the whole tree, not just the folder asked about.
void SincronizarPasta(fuse_req_t req, fuse_ino_t, int, fuse_file_info*) {
    fuse_reply_err(req, S(req).SincronizarTudo());
}

void Totais(fuse_req_t req, fuse_ino_t ino) {
    auto r = S(req).EspacoDe(ino);
    if (!r) return (void)fuse_reply_err(req, r.erro());
    struct statvfs st {};
    // With the zone as block size, zone counts go in unconverted: 1000 zones with 250 free show as
    // 75% used.
    st.f_bsize = st.f_frsize = kBytesZona;
    st.f_blocks = r->zonas;
    st.f_bfree = st.f_bavail = r->livres;
    // Every inode takes a zone of its own.
    st.f_files = r->zonas;
    st.f_ffree = st.f_favail = r->livres;
    st.f_namemax = kMaxNome;
    fuse_reply_statfs(req, &st);
}

}  // namespace

// Operations left null are answered by libfuse itself, mostly with ENOSYS. There is no access
// handler because Montar mounts with default_permissions, which leaves those checks to the kernel.
fuse_lowlevel_ops OperacoesFuse() {
    fuse_lowlevel_ops o{};
    o.init = Iniciar;
    o.lookup = Procurar;
    o.forget = Esquecer;
    o.getattr = Atributos;
    o.setattr = MudarAtributos;
    o.readlink = LerLink;
    o.mknod = CriarNo;
    o.mkdir = CriarPasta;
    o.unlink = Excluir;
    o.rmdir = ExcluirPasta;
    o.symlink = CriarLink;
    o.rename = Mover;
    o.link = Ligar;
    o.open = Abrir;
    o.read = Ler;
    o.write = Gravar;
    o.flush = Descarregar;
    o.release = Fechar;
    o.fsync = Sincronizar;
    o.opendir = AbrirPasta;
    o.readdir = ListarNomes;
    o.readdirplus = ListarComAtributos;
    o.releasedir = FecharPasta;
    o.fsyncdir = SincronizarPasta;
    o.statfs = Totais;
    o.create = Criar;
    return o;
}

}  // namespace tessivar::montagem
