// Deleting and renaming entries, record by record in the mounted folder; names and paths.
#include "pfs/pastas/EdicaoPasta.h"

#include <algorithm>

#include "pfs/diario/Lote.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"
#include "pfs/particao/TPasta.h"
#include "pfs/pastas/Caminhos.h"
#include "pfs/pastas/DadosPasta.h"
#include "pfs/pastas/PastasMontadas.h"
#include "pfs/registros/Nomes.h"
#include "pfs/zonas/Alocacao.h"

namespace tessivar {

// Deletes and renames a folder's entries through the partition's mounted folder, and looks entries
// up by name. A TPasta holds a list read at one version of that folder: PastaDe gets the mounted
// folder, RegistroDa matches a listed entry with the record there now, and the change is made on
// that record inside a PassoLote. ExcluirEntrada and RenomearEntrada hold ExclusaoDisco throughout
// and touch the object's own list only after the batch has concluded, so a failure leaves the
// entry objects as they were.
Resultado<PastaMontada*> PastaDe(TPasta& pasta) {
    return pasta.Particao->Pastas().Obter(*pasta.Particao, pasta.Inode, pasta.SubParticao);
}

Resultado<RegistroNaPasta> RegistroDa(const PastaMontada& m, const TEntrada& e) {
    // Name, inode and sub must all agree: a name deleted and given to another inode since the list
    // was read does not match.
    const auto igual = [&](const RegistroNaPasta& r) {
        return r.reg.nome == e.Nome && r.reg.inode == e.Inode && r.reg.sub == e.SubParticao;
    };
    if (auto r = m.Em(e.Posicao); r && igual(*r)) return *r;
    if (auto r = m.Procurar(e.Nome); r && igual(*r)) return *r;
    return Falha(Codigo::ListaDesatualizada).Nome(e.Nome);
}

void AcompanharVersao(TPasta& pasta, uint64_t versaoAntes, const PastaMontada& m) {
    // With a list read at version 7 and a change that takes the folder from 7 to 8, VersaoLida
    // becomes 8. A list read at 5 stays at 5, so GravarEntradas still refuses to write it.
    if (pasta.VersaoLida == versaoAntes) pasta.VersaoLida = m.Versao();
}

bool TPasta::Desatualizada() {
    const ExclusaoDisco exclusao(Particao->Disco());
    auto m = PastaDe(*this);
    // Fewer than two entries means the list lacks "." and "..", as after a failed read; a folder
    // that cannot be mounted counts as out of date too.
    return Quantidade() < 2 || !m || (*m)->Versao() != VersaoLida;
}

bool TPasta::NomeiaPastas() {
    const ExclusaoDisco exclusao(Particao->Disco());
    auto m = PastaDe(*this);
    // On failure the answer is true, so false means that the records were really looked at.
    if (!m) return true;
    const auto registros = (*m)->Registros();
    // Records 0 and 1 are "." and "..", which are not entries of the folder's own.
    for (size_t i = 2; i < registros.size(); ++i)
        if (TipoDoKind(registros[i].reg.kind) == TipoEntrada::Pasta) return true;
    return false;
}

std::string TPasta::CaminhoDe(const std::string& nome) const {
    return JuntarCaminho(Caminho, nome);
}

std::unique_ptr<TPasta> TPasta::Subpasta(const TEntrada& entrada) const {
    auto sub = std::make_unique<TPasta>(*entrada.Particao, entrada.Inode, entrada.Nome, entrada.SubParticao,
                                        CaminhoDe(entrada.Nome));
    // LerPasta checks the dot records against the parent only when Pai is set.
    sub->Pai = std::pair{Inode, SubParticao};
    return sub;
}

std::string TPasta::NomeLivre(const std::string& nome) {
    auto m = PastaDe(*this);
    return tessivar::NomeLivre(nome, [&](const std::string& n) {
        // The mounted folder also knows names that this object's list has not read; the list is
        // asked only when there is no mounted folder.
        return m ? (*m)->Procurar(n).has_value() : Procurar(n) != nullptr;
    });
}

TEntrada* TPasta::Procurar(const std::string& nome) {
    const ExclusaoDisco exclusao(Particao->Disco());
    for (TEntrada& e : Filhas())
        if (e.Nome == nome) return &e;
    // In the other modes the list already holds every record read, so a name missing from it is
    // not looked for further.
    if (Lida != ModoLeitura::SobDemanda || nome == "." || nome == "..") return nullptr;
    // Read on demand: the record of that name, and its inode alone.
    auto m = PastaDe(*this);
    if (!m) return nullptr;
    const auto reg = (*m)->Procurar(nome);
    if (!reg) return nullptr;
    // The entry joins the list, so the next search for it ends in the loop above. The folder owns
    // it; the pointer lasts until the entry is deleted or the list is read again.
    AdicionarEntrada(LerEntrada(*Particao, *this, reg->reg, reg->posicao));
    return Entradas.back().get();
}

namespace {

// Refuses a change of a folder that cannot take one, with the message.
Status PodeMudar(TPasta& pasta, const Contexto& acao) {
    TS_PROPAGAR(pasta.Particao->PodeAlterar());
    if (pasta.Danificada) {
        Falha f = EmContexto(
            acao, Falha(Codigo::PastaDanificadaEm).Caminho(pasta.Caminho).Particao(pasta.Particao->Nome()));
        return pasta.Particao->Relatar(std::move(f));
    }
    return Ok();
}

// The failure of a change of `caminho`, in context, reported.
Falha Relatar(TParticao& p, const Contexto& onde, const std::string& caminho, const Falha& f) {
    Falha r = EmContexto(onde, f);
    if (r.caminho.empty()) r.caminho = caminho;
    return p.Relatar(std::move(r));
}

}  // namespace

Resultado<std::vector<PfsSegment>> ZonasALiberar(TParticao& p, const RegistroPasta& r, bool& outroRegistro) {
    auto inode = CarregarInode(p, r.inode, r.sub);
    if (!inode) return inode.falha();
    if (TipoDe(*inode) == TipoEntrada::Pasta) {
        auto sub = p.Pastas().Obter(p, r.inode, r.sub);
        if (!sub) return sub.falha();
        // An empty folder still has its two dot records. One with problems is refused as well,
        // since its record count cannot show that it is empty.
        if (!(*sub)->Problemas().empty() || (*sub)->Quantidade() > 2) return Falha(Codigo::PastaNaoVazia);
    }
    auto segmentos = LerSegmentosParaMudar(p, *inode);
    if (!segmentos) return segmentos.falha();
    auto referencias = p.Pastas().Referencias(p, r.inode, r.sub);
    if (!referencias) return referencias.falha();
    // The record being deleted is still counted here: 1 means it is the last one, 2 that another
    // record names the inode.
    outroRegistro = *referencias > 1;
    if (outroRegistro) return std::vector<PfsSegment>{};
    return ZonasDoInode(*inode, *segmentos);
}

Status ExcluirRegistro(TParticao& p, PastaMontada& m, const RegistroNaPasta& r, bool& outro) {
    // This must come before Remover, because the reference count has to include this record; a
    // refusal here has changed nothing.
    auto zonas = ZonasALiberar(p, r.reg, outro);
    if (!zonas) return zonas.falha();
    PassoLote passo(p);
    // The record goes first, in a round of its own; the zones are freed only once no record
    // names them.
    TS_PROPAGAR(m.Remover(p, r.posicao));
    p.Pastas().Contar(r.reg.inode, r.reg.sub, -1);
    passo.FecharGrupo(Divisao::Atomica);
    TS_PROPAGAR(MarcarZonasParticao(p, *zonas, false));
    passo.FecharGrupo(Divisao::Divisivel);
    TS_PROPAGAR(passo.Concluir());
    // A mounted folder kept for this inode must not be found again once its zones can be reused.
    p.Pastas().Esquecer(r.reg.inode, r.reg.sub);
    return Ok();
}

namespace {

Status Excluir(TPasta& pasta, TEntrada& entrada, bool& outroRegistro) {
    auto m = PastaDe(pasta);
    if (!m) return m.falha();
    auto reg = RegistroDa(**m, entrada);
    if (!reg) return reg.falha();
    const uint64_t versao = (*m)->Versao();
    TS_PROPAGAR(ExcluirRegistro(*pasta.Particao, **m, *reg, outroRegistro));
    AcompanharVersao(pasta, versao, **m);
    return Ok();
}

}  // namespace

Status TPasta::ExcluirEntrada(TEntrada& entrada) {
    const ExclusaoDisco exclusao(Particao->Disco());
    const Contexto onde =
        std::move(Contexto(Etapa::Excluir).Caminho(CaminhoDe(entrada.Nome)).Particao(Particao->Nome()));
    TS_PROPAGAR(PodeMudar(*this, onde));
    bool outroRegistro = false;
    if (auto s = Excluir(*this, entrada, outroRegistro); !s)
        return Relatar(*Particao, onde, CaminhoDe(entrada.Nome), s.falha());
    if (outroRegistro)
        Particao->Disco().Relato().Avisou(
            Falha(Codigo::ExcluidoSemLiberar).Caminho(CaminhoDe(entrada.Nome)).Particao(Particao->Nome()));
    // This destroys `entrada`, so its name is used for the warning before this point and the
    // caller's reference is dead afterwards.
    std::erase_if(Entradas, [&](const auto& e) { return e.get() == &entrada; });
    return Ok();
}

Status TPasta::RenomearEntrada(TEntrada& entrada, const std::string& novoNome) {
    const ExclusaoDisco exclusao(Particao->Disco());
    if (novoNome == entrada.Nome) return Ok();
    const std::string caminho = CaminhoDe(entrada.Nome);
    const Contexto onde = std::move(Contexto(Etapa::Renomear).Caminho(caminho));
    if (auto s = ValidarNomeEntrada(novoNome); !s) return Relatar(*Particao, onde, caminho, s.falha());
    TS_PROPAGAR(PodeMudar(*this, onde));
    auto m = PastaDe(*this);
    if (!m) return Relatar(*Particao, onde, caminho, m.falha());
    if ((*m)->Procurar(novoNome)) {
        Falha f = EmContexto(onde, Falha(Codigo::NomeJaUsado).Nome(novoNome));
        // The failure points at the path already taken, not at the entry being renamed.
        f.caminho = CaminhoDe(novoNome);
        return Particao->Relatar(std::move(f));
    }
    auto reg = RegistroDa(**m, entrada);
    if (!reg) return Relatar(*Particao, onde, caminho, reg.falha());
    const uint64_t versao = (*m)->Versao();
    PassoLote passo(*Particao);
    auto posicao = (*m)->Renomear(*Particao, reg->posicao, novoNome);
    // The batch is concluded only when the record was renamed; either failure leaves the entry's
    // name and position alone.
    Status s = posicao ? passo.Concluir() : Status(posicao.falha());
    if (!s) return Relatar(*Particao, onde, caminho, s.falha());
    entrada.Nome = novoNome;
    entrada.Posicao = *posicao;
    AcompanharVersao(*this, versao, **m);
    return Ok();
}

}  // namespace tessivar
