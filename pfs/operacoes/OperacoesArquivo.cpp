/*
 * Single-step operations on a partition's files, and moves of records between folders. The file
 * functions open an ArquivoAberto, make one change or read through it and, after a change, keep it
 * with Guardar. The moves edit PastaMontada records inside one PassoLote, after the checks have
 * been made. MoverEntrada turns paths into folders and leaves the work to MoverRegistro. The
 * exported functions take the disk's exclusion first; MoverEntrada still holds it when
 * MoverRegistro takes it again, so it has to allow nesting.
 */
#include "pfs/operacoes/OperacoesArquivo.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "pfs/diario/Lote.h"
#include "pfs/operacoes/ArquivoAberto.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/EdicaoPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Nomes.h"
#include "pfs/zonas/Alocacao.h"
#include "pfs/zonas/InodeEditavel.h"

namespace tessivar {

Resultado<size_t> LerArquivoEm(TParticao& p, uint32_t zona, uint8_t sub, uint64_t deslocamento,
                               std::span<std::byte> destino) {
    const ExclusaoDisco exclusao(p.Disco());
    auto f = ArquivoAberto::Abrir(p, zona, sub);
    if (!f) return f.falha();
    return (*f)->Ler(deslocamento, destino);
}

Status GravarArquivoEm(TParticao& p, uint32_t zona, uint8_t sub, uint64_t deslocamento,
                       std::span<const std::byte> origem) {
    // Declared before `f`, so it is released after it: when Gravar fails, the destructor of `f`
    // hands back the reserved zones still under the exclusion.
    const ExclusaoDisco exclusao(p.Disco());
    TS_PROPAGAR(p.Alteravel());
    auto f = ArquivoAberto::Abrir(p, zona, sub);
    if (!f) return f.falha();
    TS_PROPAGAR((*f)->Gravar(deslocamento, origem));
    return (*f)->Guardar();
}

Status TruncarArquivo(TParticao& p, uint32_t zona, uint8_t sub, uint64_t tamanho) {
    const ExclusaoDisco exclusao(p.Disco());
    TS_PROPAGAR(p.Alteravel());
    auto f = ArquivoAberto::Abrir(p, zona, sub);
    if (!f) return f.falha();
    // A length equal to the present one changes nothing: Truncar passes it to Gravar with no
    // bytes, which returns early, and Guardar then finds nothing pending. The modification time
    // stays too.
    TS_PROPAGAR((*f)->Truncar(tamanho));
    return (*f)->Guardar();
}

Status DefinirTempos(TParticao& p, uint32_t zona, uint8_t sub, const PfsTime& modificacao,
                     const PfsTime& criacao, const PfsTime& terceiro) {
    const ExclusaoDisco exclusao(p.Disco());
    TS_PROPAGAR(p.Alteravel());
    // Read through InodeEditavel because ArquivoAberto::Abrir refuses an inode that is not a
    // file's, and folders are accepted here.
    auto ed = InodeEditavel::Ler(p, zona, sub);
    if (!ed) return ed.falha();
    PassoLote passo(p);
    PfsInode& i = ed->Inode();
    i.modifiedTime = modificacao;
    i.createdTime = criacao;
    i.thirdTime = terceiro;
    TS_PROPAGAR(ed->Gravar(p));
    // A folder held in memory reads its inode again.
    p.Pastas().Esquecer(zona, sub);
    return passo.Concluir();
}

namespace {

// Whether the folder `dentro` is `pasta` or lies below it, walking up through the ".." records.
Resultado<bool> EstaDentro(TParticao& p, PastaMontada* dentro, uint32_t zona, uint8_t sub) {
    // Moving /a into /a/b/c starts at c, climbs to b and then to a, which matches: true. The set
    // ends the climb on a damaged disk whose \"..\" records form a ring.
    std::set<std::pair<uint8_t, uint32_t>> vistas;
    while (dentro) {
        if (dentro->Zona() == zona && dentro->Sub() == sub) return true;
        if (!vistas.insert({dentro->Sub(), dentro->Zona()}).second) return false;  // the root, or a loop
        const auto regs = dentro->Registros();
        if (regs.size() < 2 || regs[1].reg.nome != "..") return Falha(Codigo::SemPontoPonto);
        auto pai = p.Pastas().Obter(p, regs[1].reg.inode, regs[1].reg.sub);
        if (!pai) return pai.falha();
        dentro = *pai;
    }
    return false;
}

}  // namespace

Status MoverRegistro(TParticao& p, PastaMontada& de, std::string_view nome, PastaMontada& para,
                     std::string_view novoNome, Existente existente) {
    const ExclusaoDisco exclusao(p.Disco());
    TS_PROPAGAR(p.Alteravel());
    TS_PROPAGAR(ValidarNomeEntrada(novoNome));
    const auto reg = de.Procurar(nome);
    if (!reg) return Falha(Codigo::NaoExisteNaPasta).Nome(std::string(nome));
    // Folders are compared by address here and below, so one folder must reach this function as
    // one PastaMontada object.
    if (&de == &para && nome == novoNome) return Ok();
    auto inode = CarregarInode(p, reg->reg.inode, reg->reg.sub);
    if (!inode) return inode.falha();
    const bool pasta = TipoDe(*inode) == TipoEntrada::Pasta;
    if (pasta) {
        auto dentro = EstaDentro(p, &para, reg->reg.inode, reg->reg.sub);
        if (!dentro) return dentro.falha();
        if (*dentro) return Falha(Codigo::DentroDeSiMesma).Caminho(std::string(nome));
    }
    const auto alvo = para.Procurar(novoNome);
    std::vector<PfsSegment> livres;
    if (alvo) {
        // This comes before the test for a shared inode, so without Substituir a taken name is
        // refused even when both records name the same inode.
        if (existente != Existente::Substituir) return Falha(Codigo::NomeJaUsado).Nome(std::string(novoNome));
        // Two records of one inode: the move leaves both as they are.
        if (alvo->reg.inode == reg->reg.inode && alvo->reg.sub == reg->reg.sub) return Ok();
        auto anterior = CarregarInode(p, alvo->reg.inode, alvo->reg.sub);
        if (!anterior) return anterior.falha();
        if ((TipoDe(*anterior) == TipoEntrada::Pasta) != pasta)
            return Falha(Codigo::SubstituidaPorOutroTipo).Nome(std::string(novoNome));
        bool outro = false;
        // Gathered while the replaced inode is still named, and before the batch step opens, so a
        // failure here leaves both folders untouched.
        auto z = ZonasALiberar(p, alvo->reg, outro);
        if (!z) return z.falha();
        livres = std::move(*z);
    }
    PassoLote passo(p);
    if (alvo) {
        // The replaced record names the moved inode: the name never leaves the folder.
        TS_PROPAGAR(para.Trocar(p, alvo->posicao, reg->reg.inode, reg->reg.sub, reg->reg.kind));
        // The replaced inode loses a record. The moved one gains one and loses one, so its count
        // needs no change.
        p.Pastas().Contar(alvo->reg.inode, alvo->reg.sub, -1);
        // `reg->posicao` was found before the swap: when both folders are the same, this relies on
        // Trocar leaving the other records in place.
        TS_PROPAGAR(de.Remover(p, reg->posicao));
    } else if (&de == &para) {
        auto r = de.Renomear(p, reg->posicao, std::string(novoNome));
        if (!r) return r.falha();
    } else {
        // A copy of the old record with another name, so inode, sub and kind carry over.
        RegistroPasta novo = reg->reg;
        novo.nome = novoNome;
        auto r = para.Inserir(p, novo);
        if (!r) return r.falha();
        TS_PROPAGAR(de.Remover(p, reg->posicao));
    }
    // A rename within one folder keeps its parent, so \"..\" is already right.
    if (pasta && &de != &para) {
        auto movida = p.Pastas().Obter(p, reg->reg.inode, reg->reg.sub);
        if (!movida) return movida.falha();
        const auto regs = (*movida)->Registros();
        if (regs.size() < 2 || regs[1].reg.nome != "..") return Falha(Codigo::MovidaSemPontoPonto);
        TS_PROPAGAR((*movida)->Trocar(p, regs[1].posicao, para.Zona(), para.Sub(), kKindPasta));
    }
    // Ends the group holding the record changes and the \"..\". The zones in `livres` are unmarked
    // in the next one, since freeing them earlier could leave a record naming free zones.
    passo.FecharGrupo(Divisao::Atomica);
    if (alvo) {
        TS_PROPAGAR(MarcarZonasParticao(p, livres, false));
        passo.FecharGrupo(Divisao::Divisivel);
    }
    TS_PROPAGAR(passo.Concluir());
    // Forgotten only once the step has succeeded; after a failure the old record may still name
    // that inode.
    if (alvo) p.Pastas().Esquecer(alvo->reg.inode, alvo->reg.sub);
    return Ok();
}

Status MoverEntrada(TParticao& p, std::string_view origem, std::string_view destino) {
    const ExclusaoDisco exclusao(p.Disco());
    TS_PROPAGAR(p.Alteravel());
    const auto [paiOrigem, nome] = DividirCaminho(origem);
    const auto [paiDestino, novoNome] = DividirCaminho(destino);
    if (nome.empty()) return Falha(Codigo::RaizNaoMove);
    auto de = PastaMontadaEm(p, paiOrigem);
    if (!de) return de.falha();
    auto para = PastaMontadaEm(p, paiDestino);
    if (!para) return para.falha();
    // Recusar means a path move never replaces an entry. The two codes handled below speak of bare
    // names and are rebuilt with paths; other failures pass through unchanged.
    if (Status s = MoverRegistro(p, *de->pasta, nome, *para->pasta, novoNome, Existente::Recusar); !s) {
        // Said by the paths the caller gave, not by the names in their folders.
        if (s.falha().codigo == Codigo::NaoExisteNaPasta)
            return Falha(Codigo::NaoExiste).Caminho(NormalizarCaminho(origem)).Particao(p.Nome());
        if (s.falha().codigo == Codigo::NomeJaUsado)
            return Falha(Codigo::EntradaExistenteEm).Nome(std::string(novoNome)).Caminho(para->caminho);
        return s;
    }
    return Ok();
}

}  // namespace tessivar
