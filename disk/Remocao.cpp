// Removing a partition from the APA map, the way the console does.
#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "disk/Permissoes.h"
#include "disk/THDD.h"
#include "disk/TParticao.h"

namespace tessivar {

namespace {

// The sub-partition headers of the main piece at `principal`, by index: those its table lists
// and those that name it as their main (a removal cut short has already set its count to 0).
std::map<uint32_t, uint32_t, std::greater<>> SubParticoes(const MapaApa& mapa, uint32_t principal) {
    std::map<uint32_t, uint32_t, std::greater<>> subs;
    const ApaHeader& h = *mapa.Procurar(principal);
    for (uint32_t k = 1; k <= std::min<uint32_t>(h.subCount, kApaMaxSubs); ++k) {
        const ApaHeader* s = mapa.Procurar(h.subs[k - 1].start);
        if (s && s != &h && s->Nome().empty() && !s->EhVazio()) subs.emplace(k, s->start);
    }
    for (const ApaHeader& s : mapa.Cabecalhos())
        if (s.flags == 1 && s.mainStart == principal && s.start != principal && !s.EhVazio())
            subs.emplace(s.subIndex, s.start);
    return subs;
}

}  // namespace

bool THDD::RemoverParticao(TParticao& p) {
    auto relatar = [&](const std::string& motivo) {
        relator_.Erro(fmt::format("A partição {} não foi removida: {}", p.Nome, motivo));
        return false;
    };
    if (const std::string motivo = MotivoRecusa(p, Mudanca::Remover); !motivo.empty()) return relatar(motivo);
    if (!PodeAlterarMapa()) return false;
    auto mapa = LerMapaApa();
    if (!mapa) return relatar(mapa.falha().texto);
    const auto principal = static_cast<uint32_t>(p.Inicio / 512);
    const ApaHeader* h = mapa->Procurar(principal);
    if (!h || h->Nome() != p.Nome)
        return relatar(fmt::format("o mapa não tem mais o cabeçalho dela no setor {}", principal));
    // The main piece forgets its sub-partitions first (its table is left as it is); they go from
    // the last to the first, then the main piece.
    const auto subs = SubParticoes(*mapa, principal);
    if (h->subCount != 0) {
        mapa->Cabecalho(principal).subCount = 0;
        mapa->Gravar(principal);
    }
    for (const auto& [indice, setor] : subs) mapa->Excluir(setor);
    mapa->Excluir(principal);
    if (auto s = GravarCabecalhos(mapa->Gravacoes()); !s) return relatar(s.falha().texto);
    return true;
}

}  // namespace tessivar
