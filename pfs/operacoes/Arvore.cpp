#include "pfs/operacoes/Arvore.h"

#include <algorithm>

#include "pfs/diario/Lote.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/EdicaoPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Inodes.h"

namespace tessivar {

bool PastasVisitadas::Visitar(const TPasta& pasta) {
    return Visitar(pasta.Inode, pasta.SubParticao);
}

namespace {

// A record below the entry to delete, and what it is.
struct Item {
    RegistroNaPasta registro;
    bool pasta = false;
};

// Before anything is deleted: everything below can be read, every folder is met once and names
// as its ".." the folder it is reached from. A damaged disk can hold a folder inside itself, or
// one folder in two places; deleting through it would delete what lies elsewhere.
Resultado<bool> Verificar(TParticao& p, const PastaMontada& pai, const RegistroNaPasta& r,
                          const std::string& onde, PastasVisitadas& visitadas) {
    auto inode = CarregarInode(p, r.reg.inode, r.reg.sub);
    if (!inode) return Falha(Codigo::ItemIlegivel).Caminho(onde).Causa(inode.falha());
    if (TipoDe(*inode) != TipoEntrada::Pasta) return false;
    if (!visitadas.Visitar(r.reg.inode, r.reg.sub)) return Falha(Codigo::PastaRepetida).Caminho(onde);
    auto sub = p.Pastas().Obter(p, r.reg.inode, r.reg.sub);
    if (!sub) return Falha(Codigo::PastaNaoLida).Caminho(onde).Causa(sub.falha());
    if (!(*sub)->Problemas().empty()) return Falha(Codigo::PastaComDanos).Caminho(onde);
    const auto registros = (*sub)->Registros();
    if (registros.size() < 2 || registros[1].reg.inode != pai.Zona() || registros[1].reg.sub != pai.Sub())
        return Falha(Codigo::PastaDeOutra).Caminho(onde);
    for (size_t i = 2; i < registros.size(); ++i) {
        auto r2 = Verificar(p, **sub, registros[i], JuntarCaminho(onde, registros[i].reg.nome), visitadas);
        if (!r2) return r2.falha();
    }
    return true;
}

// Deletes the record and, for a folder, everything below it first, from the last record back
// (each delete then changes the least); a round of the log is written whenever it is full.
Status Excluir(TParticao& p, Lote& lote, PastaMontada& pai, const RegistroNaPasta& r, bool& outro) {
    auto sub = p.Pastas().Obter(p, r.reg.inode, r.reg.sub);
    auto inode = CarregarInode(p, r.reg.inode, r.reg.sub);
    if (inode && TipoDe(*inode) == TipoEntrada::Pasta && sub) {
        auto registros = (*sub)->Registros();
        for (size_t i = registros.size(); i-- > 2;) TS_PROPAGAR(Excluir(p, lote, **sub, registros[i], outro));
    }
    const Lote::Marca marca = lote.Marcar();
    bool este = false;
    TS_PROPAGAR(ExcluirRegistro(p, pai, r, este));
    outro = outro || este;
    return lote.ConfirmarSeCheio(marca);
}

}  // namespace

Status ExcluirArvore(TPasta& pasta, TEntrada& entrada) {
    const ExclusaoDisco exclusao(pasta.Particao->Disco());
    TParticao& p = *pasta.Particao;
    const std::string caminho = pasta.CaminhoDe(entrada.Nome);
    const Contexto onde = std::move(Contexto(Etapa::Excluir).Caminho(caminho).Particao(p.Nome()));
    const auto relatar = [&](Falha f) {
        if (f.caminho.empty()) f.caminho = caminho;
        return p.Relatar(std::move(f));
    };
    TS_PROPAGAR(p.PodeAlterar());
    auto m = PastaDe(pasta);
    auto reg = m ? RegistroDa(**m, entrada) : Resultado<RegistroNaPasta>(m.falha());
    if (!reg) return relatar(EmContexto(onde, reg.falha()));
    PastasVisitadas visitadas;
    visitadas.Visitar(pasta);
    if (auto v = Verificar(p, **m, *reg, caminho, visitadas); !v) {
        return relatar(EmContexto(
            std::move(Contexto(Etapa::ExcluirArvore).Caminho(caminho).Particao(p.Nome())), v.falha()));
    }
    const uint64_t versao = (*m)->Versao();
    bool outro = false;
    Status s;
    {
        // What was deleted before a failure stays deleted: the failed step alone is dropped.
        Lote lote(p);
        s = Excluir(p, lote, **m, *reg, outro);
        if (Status escrito = lote.Confirmar(); s && !escrito) s = escrito;
    }
    if (!s) return relatar(EmContexto(onde, s.falha()));
    if (outro)
        p.Disco().Relato().Avisou(Falha(Codigo::InodeCompartilhado).Caminho(caminho).Particao(p.Nome()));
    AcompanharVersao(pasta, versao, **m);
    std::erase_if(pasta.Entradas, [&](const auto& e) { return e.get() == &entrada; });
    return Ok();
}

Status CriarPastas(TParticao& p, const std::string& caminho, bool pais) {
    const ExclusaoDisco exclusao(p.Disco());
    // Each folder on the way is read on demand: only the name looked for is read from it.
    auto pasta = AbrirPasta(p, "/", ModoLeitura::SobDemanda);
    if (!pasta) return p.Relatar(pasta.falha());
    const std::string normal = NormalizarCaminho(caminho);
    std::unique_ptr<TPasta> atual = std::move(*pasta);
    size_t inicio = 1;
    while (inicio < normal.size()) {
        const size_t fim = std::min(normal.find('/', inicio), normal.size());
        const std::string nome = normal.substr(inicio, fim - inicio);
        const bool ultima = fim == normal.size();
        TEntrada* e = atual->Procurar(nome);
        if (e && (e->Tipo != TipoEntrada::Pasta || (ultima && !pais)))
            return p.Relatar(std::move(Falha(Codigo::EntradaExistenteEm).Nome(nome).Caminho(atual->Caminho)));
        if (!e) {
            if (!ultima && !pais)
                return p.Relatar(
                    std::move(Falha(Codigo::NaoExiste).Caminho(atual->CaminhoDe(nome)).Particao(p.Nome())));
            // The folder reports its own failure.
            TS_PROPAGAR(atual->CriarPasta(nome));
            e = atual->Procurar(nome);
            if (!e)
                return p.Relatar(
                    std::move(Falha(Codigo::NaoExiste).Caminho(atual->CaminhoDe(nome)).Particao(p.Nome())));
        }
        auto sub = atual->Subpasta(*e);
        TS_PROPAGAR(p.LerPasta(*sub, ModoLeitura::SobDemanda));
        atual = std::move(sub);
        inicio = fim + 1;
    }
    return Ok();
}

}  // namespace tessivar
