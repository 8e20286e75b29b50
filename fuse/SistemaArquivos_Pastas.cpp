// Folders of the mount: making folders and links, deleting, moving, listing.
#include <cerrno>
#include <set>

#include "fuse/Estado.h"
#include "fuse/SistemaArquivos.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/operacoes/OperacoesArquivo.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/EdicaoPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Inodes.h"
#include "pfs/registros/Nomes.h"
#include "pfs/registros/RegistrosPasta.h"
#include "pfs/zonas/LeituraInodes.h"

namespace tessivar::montagem {

namespace {

// A folder object over the mounted folder, for the core's adds that take one.
TPasta Calco(TParticao& p, const PastaMontada& m) {
    // Zone and sub-partition are what identify the folder here; its name and path stay empty. The
    // object is built without reading the folder, so the damage flag and the version come from the
    // mounted one.
    TPasta pasta(p, m.Zona(), "", m.Sub(), "");
    pasta.Danificada = !m.Problemas().empty();
    pasta.VersaoLida = m.Versao();
    return pasta;
}

// Gives only the file type bits, with no permissions. An unknown kind gives 0, so the entry is
// still listed but claims no type.
uint32_t TipoDoRegistro(uint8_t kind) {
    switch (kind) {
        case kKindPasta:
            return S_IFDIR;
        case kKindLink:
            return S_IFLNK;
        case kKindArquivo:
            return S_IFREG;
        default:
            return 0;
    }
}

}  // namespace

// Answers a positive errno, 0 when the name will do. The length in bytes is tested first, so a
// name that is too long gets its own error instead of EINVAL.
int SistemaArquivos::ValidarNome(std::string_view nome) const {
    if (nome.size() > kMaxNome) return ENAMETOOLONG;
    if (!ValidarNomeEntrada(nome)) return EINVAL;
    return 0;
}

// The checks shared by all adds, done before Mudanca begins. PastaDoIno fills `pc`, so the caller
// may use it only when the answer is a folder.
Resposta<PastaMontada*> SistemaArquivos::PastaParaNova(uint64_t pai, std::string_view nome, Chave& pc) {
    if (EhTopoVirtual(pai)) return Erro{EPERM};
    if (int erro = ValidarNome(nome)) return Erro{erro};
    // Achar also finds new files that have no record on the disk yet, so a name held by one of
    // those is taken too.
    if (auto existente = Achar(pai, nome); existente) return Erro{EEXIST};
    auto m = PastaDoIno(pai, pc);
    if (!m) return Erro{m.erro()};
    if (Status s = Particao(pc.particao)->Alteravel(); !s) return Erro{ErroDe(s.falha())};
    return *m;
}

// Makes an entry through one of the core's adds, then answers what the folder then holds.
template <class F>
Resposta<EntradaFs> SistemaArquivos::Acrescentar(uint64_t pai, std::string_view nome, F acrescentar) {
    Chave pc;
    auto m = PastaParaNova(pai, nome, pc);
    if (!m) return Erro{m.erro()};
    TParticao& p = *Particao(pc.particao);
    return Mudanca(pc.particao, [&]() -> Resposta<EntradaFs> {
        TPasta calco = Calco(p, **m);
        if (Status s = acrescentar(calco); !s) return Erro{Relatar(pc.particao, s.falha())};
        // The add answers only a Status, so the record is looked up again to learn which inode the
        // new entry got. A name missing after a successful add becomes EIO.
        auto r = (*m)->Procurar(nome);
        if (!r) return Erro{EIO};
        const Chave c{pc.particao, r->reg.sub, r->reg.inode};
        // A new entry can land where a deleted one was and so get the same number; left in
        // mortos_, it would still count as dead.
        mortos_.erase(Ino(c));
        return EntradaDe(c);
    });
}

Resposta<EntradaFs> SistemaArquivos::CriarPasta(uint64_t pai, std::string_view nome) {
    return Acrescentar(pai, nome, [&](TPasta& pasta) { return CriarPastaEm(pasta, std::string(nome)); });
}

Resposta<EntradaFs> SistemaArquivos::CriarLink(uint64_t pai, std::string_view nome, std::string_view alvo) {
    if (alvo.size() > kMaxAlvoLink) return Erro{ENAMETOOLONG};
    return Acrescentar(pai, nome, [&](TPasta& pasta) {
        return AdicionarLink(pasta, std::string(nome), std::string(alvo), Existente::Recusar);
    });
}

// Deletes a record (the checks of its kind done by the caller) and lets its inode go.
int SistemaArquivos::ExcluirAchado(const Achado& a) {
    // Needs an entry with a record on the disk, as `pasta` and `registro` are dereferenced. Both
    // callers deal with new files before coming here.
    TParticao& p = *Particao(a.chave.particao);
    if (Status s = p.Alteravel(); !s) return ErroDe(s.falha());
    return Mudanca(a.chave.particao, [&]() -> int {
        // ExcluirRegistro sets this. The key is given to Morreu only when it stays false, since an
        // inode that another record names must live on.
        bool outro = false;
        if (Status s = ExcluirRegistro(p, *a.pasta, *a.registro, outro); !s)
            return Relatar(a.chave.particao, s.falha());
        if (!outro) Morreu(a.chave);
        return 0;
    });
}

int SistemaArquivos::Excluir(uint64_t pai, std::string_view nome) {
    if (EhTopoVirtual(pai)) return EPERM;
    auto a = Achar(pai, nome);
    if (!a) return a.erro();
    // A new file has no record to delete, so forgetting it is the whole job and the partition is
    // not touched.
    if (a->Novo()) {
        Morreu(a->chave);
        return 0;
    }
    auto inode = InodeDe(a->chave);
    if (!inode) return inode.erro();
    if (TipoDe(*inode) == TipoEntrada::Pasta) return EISDIR;
    return ExcluirAchado(*a);
}

// ENOTEMPTY when the folder holds something (a new file not yet kept too); 0 when empty.
int SistemaArquivos::Vazia(const Chave& c) {
    auto m = Pasta(c);
    if (!m) return m.erro();
    // An empty folder still has its two records "." and "..", so a count of 3 means one real
    // entry. A folder with problems counts as full, because entries that could not be read may be
    // missing from the count.
    if ((*m)->Quantidade() > 2 || !(*m)->Problemas().empty()) return ENOTEMPTY;
    if (auto n = novos_.find(c); n != novos_.end() && !n->second.empty()) return ENOTEMPTY;
    return 0;
}

int SistemaArquivos::ExcluirPasta(uint64_t pai, std::string_view nome) {
    if (EhTopoVirtual(pai)) return EPERM;
    auto a = Achar(pai, nome);
    if (!a) return a.erro();
    // New files are plain files, so this is settled without loading an inode.
    if (a->Novo()) return ENOTDIR;
    auto inode = InodeDe(a->chave);
    if (!inode) return inode.erro();
    if (TipoDe(*inode) != TipoEntrada::Pasta) return ENOTDIR;
    if (int erro = Vazia(a->chave)) return erro;
    return ExcluirAchado(*a);
}

// Works in three stages: checks that change nothing, then settling new files on either side, which
// have no record to move or replace, then the move of the record inside Mudanca.
int SistemaArquivos::Mover(uint64_t pai, std::string_view nome, uint64_t novoPai, std::string_view novoNome,
                           bool substituir) {
    if (EhTopoVirtual(pai) || EhTopoVirtual(novoPai)) return EPERM;
    if (int erro = ValidarNome(novoNome)) return erro;
    const auto de = ChaveDe(pai), para = ChaveDe(novoPai);
    if (!de || !para) return ENOENT;
    // The record moves but the inode stays where it is, so the move can't leave the partition.
    // EXDEV is what makes tools such as mv copy and delete instead.
    if (de->particao != para->particao) return EXDEV;
    auto a = Achar(pai, nome);
    if (!a) return a.erro();
    auto alvo = Achar(novoPai, novoNome);
    // Two names of the same inode: rename succeeds and does nothing, as POSIX asks. This stands
    // before the EEXIST test, so it holds without `substituir` too.
    if (alvo && alvo->chave == a->chave) return 0;
    if (alvo && !substituir) return EEXIST;
    if (a->Novo()) {
        // A new file is kept where it was made, then moved as any other (a copy made under a
        // temporary name and then renamed).
        if (int erro = Manter(*arquivos_.at(a->chave))) return erro;
        // Keeping the file gave it a record, which the earlier find does not have, so it is looked
        // up again.
        a = Achar(pai, nome);
        if (!a) return a.erro();
    }
    // A new file at the target has no record to replace. It is dropped and `alvo` becomes ENOENT,
    // so the move below sees a free name and Morreu is not called twice.
    if (alvo && alvo->Novo()) {
        Morreu(alvo->chave);
        alvo = Erro{ENOENT};
    }
    auto inode = InodeDe(a->chave);
    if (!inode) return inode.erro();
    const bool pasta = TipoDe(*inode) == TipoEntrada::Pasta;
    // A file can't replace a folder (EISDIR), nor a folder a file (ENOTDIR); a folder replaces
    // another only when that one is empty.
    if (alvo) {
        auto outro = InodeDe(alvo->chave);
        if (!outro) return outro.erro();
        const bool alvoPasta = TipoDe(*outro) == TipoEntrada::Pasta;
        if (alvoPasta && !pasta) return EISDIR;
        if (!alvoPasta && pasta) return ENOTDIR;
        if (alvoPasta)
            if (int erro = Vazia(alvo->chave)) return erro;
    }
    TParticao& p = *Particao(a->chave.particao);
    if (Status s = p.Alteravel(); !s) return ErroDe(s.falha());
    auto mDe = Pasta(*de);
    auto mPara = Pasta(*para);
    if (!mDe || !mPara) return EIO;
    return Mudanca(a->chave.particao, [&]() -> int {
        const Status s = MoverRegistro(p, **mDe, nome, **mPara, novoNome,
                                       alvo ? Existente::Substituir : Existente::Recusar);
        // A folder into itself or below it.
        if (!s && pasta && s.falha().codigo == Codigo::DentroDeSiMesma) return EINVAL;
        if (!s) return Relatar(a->chave.particao, s.falha());
        // Done after the move has succeeded, so a failed move leaves the old target alive.
        if (alvo) Morreu(alvo->chave);
        return 0;
    });
}

// Builds the whole listing at once and keeps it under a handle, so positions in it stay fixed
// while the folder changes. Items 0 and 1 are "." and ".."; LerAtributos counts on that and starts
// at 2.
Resposta<uint64_t> SistemaArquivos::AbrirPasta(uint64_t ino) {
    auto l = std::make_unique<Listagem>();
    l->itens.push_back({".", ino, S_IFDIR, {}});
    if (EhTopoVirtual(ino)) {
        l->topo = true;
        l->itens.push_back({"..", kInoRaiz, S_IFDIR, {}});
        for (const Mostrada& m : mostradas_) l->itens.push_back({m.nome, Ino(RaizDe(m.indice)), S_IFDIR, {}});
    } else {
        Chave c;
        auto m = PastaDoIno(ino, c);
        if (!m) return Erro{m.erro()};
        l->particao = c.particao;
        const auto registros = (*m)->Registros();
        // A partition's root is reached from the top folder.
        uint64_t pai = kInoRaiz;
        // The parent comes from the second record when that is really "..". A damaged folder
        // without it falls back to the top folder.
        if (c != RaizDe(c.particao) && registros.size() >= 2 && registros[1].reg.nome == "..")
            pai = Ino(Chave{c.particao, registros[1].reg.sub, registros[1].reg.inode});
        l->itens.push_back({"..", pai, S_IFDIR, {}});
        std::set<std::string, std::less<>> vistos;
        for (const RegistroNaPasta& r : registros) {
            const std::string& nome = r.reg.nome;
            // Names no path reaches are left out, and a second record of a name (the first is served).
            if (nome.empty() || nome == "." || nome == ".." || TemSeparador(nome) ||
                !vistos.insert(nome).second)
                continue;
            l->itens.push_back(
                {nome, Ino(Chave{c.particao, r.reg.sub, r.reg.inode}), TipoDoRegistro(r.reg.kind), {}});
        }
        // New files have no record yet, so they are added from novos_ after the others.
        if (auto n = novos_.find(c); n != novos_.end())
            for (const auto& [nome, chave] : n->second) l->itens.push_back({nome, Ino(chave), S_IFREG, {}});
    }
    const uint64_t h = proximoHandle_++;
    listagens_[h] = std::move(l);
    return h;
}

// The attributes of every entry of a listing, the inodes of a folder read together in disk order.
void SistemaArquivos::LerAtributos(Listagem& l) {
    // Set before reading, so the inodes are read at most once per listing. An entry whose inode
    // can't be read keeps an empty `entrada`.
    l.comAtributos = true;
    std::vector<LocalInode> locais;
    std::vector<std::pair<size_t, Chave>> quais;
    for (size_t i = 2; i < l.itens.size(); ++i) {
        ItemLista& item = l.itens[i];
        const auto c = ChaveDe(item.ino);
        if (!c) continue;
        // For an open file the inode in memory is used, as it may be ahead of the one on the disk.
        if (const EstadoArquivo* e = Aberto(*c)) {
            item.entrada = EntradaDeInode(*c, e->arquivo->Inode());
        } else if (l.topo) {
            // Each item here is the root of a different partition, so there is no common batch to
            // read.
            if (auto r = EntradaDe(*c)) item.entrada = *r;
        } else {
            // `locais` and `quais` grow together: the k-th inode of the reader belongs to the item
            // named by `quais[k]`.
            locais.push_back({c->zona, c->sub});
            quais.emplace_back(i, *c);
        }
    }
    if (locais.empty()) return;
    LeitorInodes leitor(*Particao(l.particao), std::move(locais));
    for (size_t k = 0; k < quais.size(); ++k) {
        auto inode = leitor.Inode(k);
        if (inode && TipoDe(*inode) != TipoEntrada::Ilegivel)
            l.itens[quais[k].first].entrada = EntradaDeInode(quais[k].second, *inode);
    }
}

// `de` is an index into the listing: with 5 items, 3 gives the last two, and 5 or more gives an
// empty span. The span points into the stored listing, so it is good only until FecharPasta erases
// the handle.
Resposta<std::span<const ItemLista>> SistemaArquivos::Listar(uint64_t handle, uint64_t de, bool atributos) {
    auto it = listagens_.find(handle);
    if (it == listagens_.end()) return Erro{EBADF};
    Listagem& l = *it->second;
    if (atributos && !l.comAtributos) LerAtributos(l);
    if (de >= l.itens.size()) return std::span<const ItemLista>{};
    return std::span<const ItemLista>(l.itens).subspan(de);
}

void SistemaArquivos::FecharPasta(uint64_t handle) {
    listagens_.erase(handle);
}

}  // namespace tessivar::montagem
