// Where a new partition goes: its size split into pieces, each placed by the console's rule.
#include <algorithm>

#include "disk/DiscoApa.h"
#include "disk/TamanhosPedaco.h"

namespace tessivar {

namespace {

constexpr int64_t kBytes128MiB = int64_t{kSetores128MiB} * 512;

ApaHeader NovoCabecalho(uint16_t tipo, const PfsTime& criado) {
    ApaHeader h{};
    h.magic = kApaMagic;
    h.type = tipo;
    h.created = criado;
    h.version = kApaVersaoConsole;
    return h;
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
    if (d.resto != 0)
        return Falha(Codigo::PedacosDemais)
            .Bytes(static_cast<uint64_t>(tamanho))
            .Quantidade(kApaMaxSubs + 1)
            .Maximo(uint64_t{mapa.MaiorPedaco()} * kBytesSetor);
    auto semEspaco = [&](const Falha& f) {
        const uint64_t maior = *std::max_element(d.pedacos.begin(), d.pedacos.end());
        return EmContexto(std::move(Contexto(Etapa::ColocandoParticao)
                                        .Bytes(static_cast<uint64_t>(tamanho))
                                        .Quantidade(d.pedacos.size())
                                        .Maximo(maior * kBytesSetor)),
                          f);
    };
    PlanoParticao plano;
    plano.nome = nome;
    const PfsTime criado = PfsTimeAgora();
    ApaHeader principal = NovoCabecalho(tipo, criado);
    principal.DefinirNome(nome);
    auto inicio = mapa.Colocar(d.pedacos[0], principal);
    if (!inicio) return semEspaco(inicio.falha());
    plano.pedacos.push_back({*inicio, d.pedacos[0]});
    for (uint32_t j = 1; j < d.pedacos.size(); ++j) {
        ApaHeader sub = NovoCabecalho(tipo, criado);
        sub.flags = 1;
        sub.mainStart = *inicio;
        sub.subIndex = j;
        auto s = mapa.Colocar(d.pedacos[j], sub);
        if (!s) return semEspaco(s.falha());
        plano.pedacos.push_back({*s, d.pedacos[j]});
        // The main header lists each sub-partition as soon as it is in the chain.
        ApaHeader& h = mapa.Cabecalho(*inicio);
        h.subCount = j;
        h.subs[j - 1].start = *s;
        h.subs[j - 1].length = d.pedacos[j];
        mapa.Gravar(*inicio);
    }
    plano.cabecalhos = mapa.Gravacoes();
    return plano;
}

Resultado<PlanoParticao> DiscoApa::PlanejarParticao(const std::string& nomeDigitado, int64_t tamanho) {
    const std::string nome = NomeParticao(nomeDigitado);
    if (nome.empty()) return Falha(Codigo::NomeParticaoVazio);
    auto mapa = LerMapaApa();
    if (!mapa) return mapa.falha();
    return PlanejarNoMapa(*mapa, nome, tamanho, kApaTipoPfs);
}

int64_t DiscoApa::MaiorParticaoPossivel(int64_t maximo) {
    const auto mapa = LerMapaApa();
    if (!mapa) return 0;
    for (int64_t t = maximo / kBytes128MiB * kBytes128MiB; t > 0; t -= kBytes128MiB) {
        MapaApa copia = *mapa;
        if (PlanejarNoMapa(copia, "", t, kApaTipoPfs)) return t;
    }
    return 0;
}

int64_t DiscoApa::EspacoLivre() {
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
