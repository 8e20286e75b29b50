// Growing a partition in the APA map: sub-partitions added behind its last one.
#include "disk/Aumento.h"

#include <algorithm>
#include <bit>
#include <map>

#include "disk/DiscoApa.h"
#include "disk/TamanhosPedaco.h"

namespace tessivar {

namespace {

// Whether the header is one of a sub-partition of the main piece at `principal`.
bool EhSubDe(const ApaHeader& h, uint32_t principal) {
    return h.start != principal && h.flags == 1 && h.mainStart == principal && !h.EhVazio() &&
           h.Nome().empty();
}

// A piece of 8 MiB × 2^k that starts at a multiple of its size, inside the sectors a map may use.
bool PedacoDeDriver(const ApaHeader& h, uint64_t setoresUteis) {
    const uint64_t inicio = h.start, setores = h.length;
    return setores >= kSetores8MiB && std::has_single_bit(setores) && inicio % setores == 0 &&
           inicio + setores <= setoresUteis;
}

}  // namespace

std::vector<uint32_t> SubParticoesNaoContadas(const MapaApa& mapa, uint32_t principal) {
    const ApaHeader* m = mapa.Procurar(principal);
    if (!m) return {};
    std::map<uint32_t, uint32_t, std::greater<>> porIndice;  // index → sector
    for (const ApaHeader& h : mapa.Cabecalhos())
        if (EhSubDe(h, principal) && h.subIndex > m->QtdSub()) porIndice.emplace(h.subIndex, h.start);
    std::vector<uint32_t> setores;
    for (const auto& par : porIndice) setores.push_back(par.second);
    return setores;
}

Resultado<PlanoAumento> PlanejarAumentoNoMapa(MapaApa& mapa, uint32_t principal, uint64_t setores) {
    PlanoAumento plano;
    plano.primeiroIndice = mapa.Cabecalho(principal).QtdSub() + 1;
    uint64_t restantes = setores;
    while (restantes >= kSetores128MiB) {
        const uint32_t indice = mapa.Cabecalho(principal).QtdSub() + 1;
        if (indice > kApaMaxSubs) {
            plano.parada = ParadaAumento::LimiteSubs;
            plano.motivoParada = Falha(Codigo::LimiteDeSubs).Maximo(kApaMaxSubs);
            break;
        }
        // A header of this index that a cut left in the chain is taken back, when it fits.
        const ApaHeader* deixado = nullptr;
        for (const ApaHeader& h : mapa.Cabecalhos())
            if (EhSubDe(h, principal) && h.subIndex == indice) deixado = &h;
        // Its place comes from the disk: it is taken back only as a piece a driver would make,
        // inside the disk (the map already refuses pieces that share sectors).
        if (deixado && !PedacoDeDriver(*deixado, mapa.SetoresUteis()))
            return Falha(Codigo::SubDeixadaInvalida)
                .Indice(indice)
                .Setor(deixado->start)
                .Quantidade(deixado->length);
        if (deixado && deixado->length <= restantes) {
            const PedacoApa pedaco{deixado->start, deixado->length};
            ApaHeader& m = mapa.Cabecalho(principal);
            m.subs[indice - 1].start = pedaco.inicio;
            m.subs[indice - 1].length = pedaco.setores;
            m.subCount = indice;
            mapa.Gravar(principal);
            plano.novos.push_back(pedaco);
            restantes -= pedaco.setores;
            continue;
        }
        if (deixado)
            return Falha(Codigo::SubDeixadaNaoCabe)
                .Indice(indice)
                .Bytes(uint64_t{deixado->length} * kBytesSetor)
                .Setor(deixado->start);
        auto s = AdicionarSubParticao(mapa, principal, restantes, PfsTimeAgora(), Anuncio::AntesDoCabecalho);
        if (!s) {
            plano.parada = ParadaAumento::DiscoCheio;
            plano.motivoParada = s.falha();
            break;
        }
        plano.novos.push_back(*s);
        restantes -= s->setores;
    }
    if (plano.novos.empty()) return plano.motivoParada.value_or(Falha(Codigo::SemEspacoNoDisco));
    plano.cabecalhos = mapa.Gravacoes();
    return plano;
}

namespace {

// The map, and the main header of the partition at `setor` still there under its name.
Resultado<MapaApa> MapaComAParticao(DiscoApa& d, uint32_t setor, const std::string& nome) {
    auto mapa = d.LerMapaApa();
    if (!mapa) return mapa.falha();
    const ApaHeader* h = mapa->Procurar(setor);
    if (!h || h->Nome() != nome || h->flags != 0) return Falha(Codigo::CabecalhoSumiu).Setor(setor);
    return mapa;
}

}  // namespace

Resultado<PlanoAumento> DiscoApa::PlanejarAumento(uint32_t setor, const std::string& nome, int64_t bytes) {
    const ExclusaoDisco exclusao(*this);
    if (bytes <= 0 || bytes % kBytes128MiB != 0)
        return Falha(Codigo::TamanhoNaoMultiplo).Bytes(static_cast<uint64_t>(std::max<int64_t>(bytes, 0)));
    auto mapa = MapaComAParticao(*this, setor, nome);
    if (!mapa) return mapa.falha();
    return PlanejarAumentoNoMapa(*mapa, setor, static_cast<uint64_t>(bytes) / kBytesSetor);
}

int64_t DiscoApa::MaiorAumentoPossivel(uint32_t setor, int64_t maximo) {
    const ExclusaoDisco exclusao(*this);
    const auto mapa = LerMapaApa();
    if (!mapa || !mapa->Procurar(setor) || maximo < kBytes128MiB) return 0;
    // What a grow by the most asked adds is where the search starts.
    int64_t inicio = maximo / kBytes128MiB * kBytes128MiB;
    {
        MapaApa copia = *mapa;
        const auto plano = PlanejarAumentoNoMapa(copia, setor, static_cast<uint64_t>(inicio) / kBytesSetor);
        if (!plano) return 0;
        if (plano->parada != ParadaAumento::Nenhuma) {
            inicio = 0;
            for (const PedacoApa& s : plano->novos) inicio += int64_t{s.setores} * kBytesSetor;
        }
    }
    for (int64_t t = inicio; t > 0; t -= kBytes128MiB) {
        MapaApa copia = *mapa;
        const auto plano = PlanejarAumentoNoMapa(copia, setor, static_cast<uint64_t>(t) / kBytesSetor);
        if (plano && plano->parada == ParadaAumento::Nenhuma) return t;
    }
    return 0;
}

Status DiscoApa::RetirarUltimaSub(uint32_t setor, const std::string& nome) {
    const ExclusaoDisco exclusao(*this);
    TS_PROPAGAR(PodeAlterarMapa());
    auto mapa = MapaComAParticao(*this, setor, nome);
    if (!mapa) return mapa.falha();
    ApaHeader& m = mapa->Cabecalho(setor);
    const uint32_t n = m.QtdSub();
    if (n == 0) return Falha(Codigo::ParticaoSemSubs).Particao(nome);
    const uint32_t sub = m.subs[n - 1].start;
    const ApaHeader* h = mapa->Procurar(sub);
    if (!h || !EhSubDe(*h, setor) || h->subIndex != n)
        return Falha(Codigo::SubForaDaCadeia).Sub(n).Particao(nome).Setor(sub);
    // The count first (the table is left as it is), then the piece, as the console does.
    m.subCount = n - 1;
    mapa->Gravar(setor);
    TS_PROPAGAR(mapa->Excluir(sub));
    return GravarCabecalhos(mapa->Gravacoes());
}

Status DiscoApa::RemoverSubsNaoContadas(uint32_t setor, const std::string& nome) {
    const ExclusaoDisco exclusao(*this);
    TS_PROPAGAR(PodeAlterarMapa());
    auto mapa = MapaComAParticao(*this, setor, nome);
    if (!mapa) return mapa.falha();
    for (const uint32_t sub : SubParticoesNaoContadas(*mapa, setor)) TS_PROPAGAR(mapa->Excluir(sub));
    return GravarCabecalhos(mapa->Gravacoes());
}

}  // namespace tessivar
