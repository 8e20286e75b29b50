/*
 * Gathers what the checks find into one report and builds the place each finding points to. A
 * record's violations go one by one through the Adicionar for a single finding, so the limit on
 * the list holds for them too. Past that limit a finding is only counted, and GravidadeDe decides
 * in which counter. Each maker of a Lugar sets the kind of place and the fields that go with it,
 * leaving the others at their defaults.
 */
#include "checker/VerificadorColeta.h"

namespace tessivar {

void Coleta::Adicionar(Regra regra, Lugar lugar, Falha achado) {
    if (r_.problemas.size() >= RelatorioVerificacao::kMaxProblemas) {
        // A Problema raises omitidos, while an Aviso or a Nota, such as ApaAnel or
        // ApaForaDoPadrao, raises observacoesOmitidas.
        ++(GravidadeDe(regra) == Gravidade::Problema ? r_.omitidos : r_.observacoesOmitidas);
        return;
    }
    r_.problemas.push_back({regra, std::move(lugar), std::move(achado)});
}

void Coleta::Adicionar(const Violacoes& v, const Lugar& lugar) {
    for (const Violacao& x : v) Adicionar(x.regra, lugar, x.achado);
}

Lugar Lugar::NoSetor(uint64_t setor, std::string nomeCabecalho, uint64_t setores) {
    Lugar l;
    l.tipo = TipoLugar::Setor;
    l.setor = setor;
    l.setores = setores;
    l.particao = std::move(nomeCabecalho);
    return l;
}

Lugar Lugar::DaParticao(std::string particao, uint32_t sub) {
    Lugar l;
    l.tipo = TipoLugar::Particao;
    l.particao = std::move(particao);
    l.sub = sub;
    return l;
}

Lugar Lugar::DoSuperbloco(std::string particao) {
    Lugar l;
    l.tipo = TipoLugar::Superbloco;
    l.particao = std::move(particao);
    return l;
}

Lugar Lugar::DoDiario(std::string particao, uint64_t zona) {
    Lugar l;
    l.tipo = TipoLugar::DiarioPfs;
    l.particao = std::move(particao);
    l.zona = zona;
    return l;
}

Lugar Lugar::DasZonas(std::string particao, uint32_t sub, uint64_t zona, uint64_t zonas) {
    Lugar l;
    l.tipo = TipoLugar::Zonas;
    l.particao = std::move(particao);
    l.sub = sub;
    l.zona = zona;
    l.zonas = zonas;
    return l;
}

Lugar Lugar::DoCaminho(std::string particao, std::string caminho) {
    Lugar l;
    l.tipo = TipoLugar::Caminho;
    l.particao = std::move(particao);
    l.caminho = std::move(caminho);
    return l;
}

Gravidade GravidadeDe(Regra r) {
    switch (r) {
        case Regra::ApaAnel:
        case Regra::ApaSubPendente:
        case Regra::PfsAumento:
            return Gravidade::Aviso;
        case Regra::ApaForaDoPadrao:
            return Gravidade::Nota;
        // A rule not listed above counts as a Problema, so a milder new one needs its own case.
        default:
            return Gravidade::Problema;
    }
}

}  // namespace tessivar
