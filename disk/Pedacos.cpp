// Where a new partition goes: its size split into pieces, each placed by the console's rule.
#include <algorithm>
#include <cassert>

#include "disk/DiscoApa.h"
#include "disk/TamanhosPedaco.h"

namespace tessivar {

namespace {

// Place, length and links stay zero: MapaApa::Colocar fills them in on its own copy.
ApaHeader NovoCabecalho(uint16_t tipo, const PfsTime& criado) {
    ApaHeader h{};
    h.magic = kApaMagic;
    h.type = tipo;
    h.created = criado;
    h.version = kApaVersaoConsole;
    return h;
}

Falha SemPedacos(int64_t tamanho, const MapaApa& mapa) {
    return std::move(Falha(Codigo::PedacosDemais)
                         .Bytes(static_cast<uint64_t>(tamanho))
                         .Quantidade(kApaMaxSubs + 1)
                         .Maximo(uint64_t{mapa.MaiorPedaco()} * kBytesSetor));
}

bool NomeUsado(const MapaApa& mapa, const std::string& nome) {
    for (const ApaHeader& h : mapa.Cabecalhos())
        if (!h.EhVazio() && h.Nome() == nome) return true;
    return false;
}

}  // namespace

Resultado<PlanoParticao> PlanejarNoMapa(MapaApa& mapa, const std::string& nome, int64_t tamanho,
                                        uint16_t tipo) {
    if (tamanho <= 0 || tamanho % kBytes128MiB != 0)
        return Falha(Codigo::TamanhoNaoMultiplo).Bytes(static_cast<uint64_t>(std::max<int64_t>(tamanho, 0)));
    if (!nome.empty() && NomeUsado(mapa, nome)) return Falha(Codigo::ParticaoExistente).Nome(nome);
    const DivisaoPedido d = DividirPedido(static_cast<uint64_t>(tamanho) / 512, mapa.MaiorPedaco());
    if (d.resto != 0) return SemPedacos(tamanho, mapa);
    auto semEspaco = [&](const Falha& f) {
        std::vector<uint64_t> pedacos;
        for (const uint32_t setores : d.pedacos) pedacos.push_back(uint64_t{setores} * kBytesSetor);
        return EmContexto(
            std::move(
                Contexto(Etapa::ColocandoParticao).Bytes(static_cast<uint64_t>(tamanho)).Tamanhos(pedacos)),
            f);
    };
    PlanoParticao plano;
    plano.nome = nome;
    const PfsTime criado = PfsTimeAgora();
    ApaHeader principal = NovoCabecalho(tipo, criado);
    principal.DefinirNome(nome);
    uint64_t restantes = static_cast<uint64_t>(tamanho) / 512;
    // Each piece the largest that fits what is left, or smaller where the free space is in holes.
    auto inicio = mapa.ColocarMaior(restantes, principal);
    if (!inicio) return semEspaco(inicio.falha());
    plano.pedacos.push_back(*inicio);
    restantes -= inicio->setores;
    while (restantes > 0) {
        if (plano.pedacos.size() == kApaMaxSubs + 1) return SemPedacos(tamanho, mapa);
        auto s = AdicionarSubParticao(mapa, inicio->inicio, restantes, criado, Anuncio::DepoisDoCabecalho);
        if (!s) return semEspaco(s.falha());
        plano.pedacos.push_back(*s);
        restantes -= s->setores;
    }
    plano.cabecalhos = mapa.Gravacoes();
    return plano;
}

Resultado<PedacoApa> AdicionarSubParticao(MapaApa& mapa, uint32_t principal, uint64_t restantes,
                                          const PfsTime& criado, Anuncio anuncio) {
    const ApaHeader& h = mapa.Cabecalho(principal);
    const uint32_t j = h.QtdSub() + 1;
    assert(j <= kApaMaxSubs);
    ApaHeader sub = NovoCabecalho(h.type, criado);
    sub.flags = 1;
    sub.mainStart = principal;
    sub.subIndex = j;
    // Placed on a copy first: the table entry is written only for a piece that found room.
    MapaApa tentativa = mapa;
    auto s = tentativa.ColocarMaior(restantes, sub);
    if (!s) return s.falha();
    auto anotar = [&](uint32_t quantidade) {
        ApaHeader& m = mapa.Cabecalho(principal);
        m.subs[j - 1].start = s->inicio;
        m.subs[j - 1].length = s->setores;
        m.subCount = quantidade;
        mapa.Gravar(principal);
    };
    // Announced first, the entry lies past the table's count until the header is in the chain:
    // nothing reads it, and a cut leaves a header its main piece names but does not count yet.
    if (anuncio == Anuncio::AntesDoCabecalho) anotar(j - 1);
    auto colocado = mapa.ColocarMaior(restantes, sub);
    assert(colocado && colocado->inicio == s->inicio);
    // The main header lists each sub-partition as soon as it is in the chain.
    anotar(j);
    return *colocado;
}

int64_t DiscoApa::MaiorParticaoPossivel(int64_t maximo) {
    const ExclusaoDisco exclusao(*this);
    const auto mapa = LerMapaApa();
    if (!mapa) return 0;
    for (int64_t t = maximo / kBytes128MiB * kBytes128MiB; t > 0; t -= kBytes128MiB) {
        MapaApa copia = *mapa;
        if (PlanejarNoMapa(copia, "", t, kApaTipoPfs)) return t;
    }
    return 0;
}

int64_t DiscoApa::EspacoLivre() {
    const ExclusaoDisco exclusao(*this);
    const auto mapa = LerMapaApa();
    if (!mapa) return 0;
    uint64_t livre = 0, fim = 0;
    for (const ApaHeader& h : mapa->Cabecalhos()) {
        if (h.EhVazio()) livre += h.length;
        fim = std::max(fim, uint64_t{h.start} + h.length);
    }
    if (fim < mapa->SetoresUteis()) livre += mapa->SetoresUteis() - fim;
    return static_cast<int64_t>(livre * 512) / kBytes128MiB * kBytes128MiB;
}

}  // namespace tessivar
