// Removing and renaming a partition in the APA map, the way the console does.
#include <algorithm>
#include <map>
#include <vector>

#include "disk/DiscoApa.h"

namespace tessivar {

namespace {

// The sub-partition headers of the main piece at `principal`, each once, from the last index to
// the first: those its table lists and those that name it as their main (a removal cut short has
// already set its count to 0). A header that names another main is never taken.
std::vector<uint32_t> SubParticoes(const MapaApa& mapa, uint32_t principal) {
    std::map<uint32_t, uint32_t> indices;  // sector → index
    const auto dele = [&](const ApaHeader* s) {
        return s && s->start != principal && s->flags == 1 && s->mainStart == principal && !s->EhVazio();
    };
    const ApaHeader& h = *mapa.Procurar(principal);
    for (uint32_t k = 1; k <= h.QtdSub(); ++k)
        if (const ApaHeader* s = mapa.Procurar(h.subs[k - 1].start); dele(s)) indices.emplace(s->start, k);
    for (const ApaHeader& s : mapa.Cabecalhos())
        if (dele(&s)) indices.emplace(s.start, s.subIndex);
    std::vector<std::pair<uint32_t, uint32_t>> porIndice;
    for (const auto& [setor, indice] : indices) porIndice.emplace_back(indice, setor);
    std::sort(porIndice.begin(), porIndice.end(), std::greater<>());
    std::vector<uint32_t> setores;
    for (const auto& par : porIndice) setores.push_back(par.second);
    return setores;
}

}  // namespace

Status DiscoApa::RemoverDoMapa(uint32_t principal, const std::string& nome) {
    const ExclusaoDisco exclusao(*this);
    auto relatar = [&](const Falha& motivo) {
        Falha f = EmContexto(std::move(Contexto(Etapa::RemoverParticao).Particao(nome)), motivo);
        f.particao = nome;
        return Relatar(std::move(f));
    };
    TS_PROPAGAR(PodeAlterarMapa());
    auto mapa = LerMapaApa();
    if (!mapa) return relatar(mapa.falha());
    const ApaHeader* h = mapa->Procurar(principal);
    if (!h || h->Nome() != nome) return relatar(Falha(Codigo::CabecalhoSumiu).Setor(principal));
    // The main piece forgets its sub-partitions first (its table is left as it is); they go from
    // the last to the first, then the main piece.
    const auto subs = SubParticoes(*mapa, principal);
    if (h->subCount != 0) {
        mapa->Cabecalho(principal).subCount = 0;
        mapa->Gravar(principal);
    }
    for (const uint32_t setor : subs)
        if (Status s = mapa->Excluir(setor); !s) return relatar(s.falha());
    if (Status s = mapa->Excluir(principal); !s) return relatar(s.falha());
    if (auto s = GravarCabecalhos(mapa->Gravacoes()); !s) return relatar(s.falha());
    return Ok();
}

namespace {

// Whether another header of the chain already carries the name.
bool NomeUsado(const Cadeia& cadeia, const std::string& nome, uint32_t setor) {
    for (const CabecalhoLido& c : cadeia.cabecalhos)
        if (c.setor != setor && !c.cabecalho.EhVazio() && c.cabecalho.Nome() == nome) return true;
    return false;
}

}  // namespace

Status DiscoApa::RenomearNoMapa(uint32_t setor, const std::string& nome, const std::string& novo) {
    const ExclusaoDisco exclusao(*this);
    auto relatar = [&](Falha f) {
        f.particao = nome;
        return Relatar(std::move(f));
    };
    TS_PROPAGAR(PodeAlterarMapa());
    if (NomeUsado(LerCadeia(), novo, setor))
        return relatar(EmContexto(std::move(Contexto(Etapa::RenomearParticao).Particao(nome)),
                                  Falha(Codigo::ParticaoExistente).Nome(novo)));
    ApaHeader h{};
    if (auto s = LerSetores(uint64_t{setor} * kBytesSetor, BytesDe(h)); !s)
        return relatar(EmContexto(std::move(Contexto(Etapa::LendoCabecalhoApa).Particao(nome)), s.falha()));
    if (h.magic != kApaMagic || h.start != setor) {
        return relatar(Falha(Codigo::CabecalhoInvalido).Particao(nome).Setor(setor));
    }
    h.name.fill('\0');
    h.DefinirNome(novo);
    h.created = PfsTimeAgora();
    ApaChecksum(h);
    Status s = GravarSetores(uint64_t{setor} * kBytesSetor, BytesDe(h));
    if (s) s = Descarregar();
    if (!s)
        return relatar(EmContexto(std::move(Contexto(Etapa::GravandoNomeNovo).Particao(nome)), s.falha()));
    return Ok();
}

}  // namespace tessivar
