#include "checker/VerificadorColeta.h"

#include <fmt/format.h>

#include "pfs/particao/TParticao.h"

namespace tessivar {

void Coleta::Adicionar(Regra regra, std::string onde, std::string texto) {
    if (r_.problemas.size() >= RelatorioVerificacao::kMaxProblemas) {
        ++(GravidadeDe(regra) == Gravidade::Problema ? r_.omitidos : r_.observacoesOmitidas);
        return;
    }
    r_.problemas.push_back({regra, std::move(onde), std::move(texto)});
}

std::string Legivel(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            r += fmt::format("\\x{:02X}", u);
        else
            r += c;
    }
    return r;
}

std::string Quantos(uint64_t n, std::string_view um, std::string_view varios) {
    return fmt::format("{} {}", n, n == 1 ? um : varios);
}

std::string OndePedaco(const TParticao& p, uint8_t sub) {
    const std::string nome = Legivel(p.Nome());
    return sub == 0 ? nome : fmt::format("{}, sub-partição {}", nome, sub);
}

std::string OndeZonas(const TParticao& p, uint8_t sub, uint64_t zona, uint64_t quantidade) {
    const std::string nome = Legivel(p.Nome());
    if (quantidade <= 1) return fmt::format("{}, zona {} da sub-partição {}", nome, zona, sub);
    return fmt::format("{}, zonas {} a {} da sub-partição {}", nome, zona, zona + quantidade - 1, sub);
}

std::string OndeCaminho(const TParticao& p, std::string_view caminho) {
    return Legivel(p.Nome()) + ":" + Legivel(caminho);
}

Gravidade GravidadeDe(Regra r) {
    switch (r) {
        case Regra::ApaAnel:
        case Regra::ApaSubPendente:
        case Regra::PfsAumento:
            return Gravidade::Aviso;
        case Regra::ApaForaDoPadrao:
            return Gravidade::Nota;
        default:
            return Gravidade::Problema;
    }
}

std::string Problema::Linha() const {
    switch (Peso()) {
        case Gravidade::Aviso:
            return "aviso: " + onde + ": " + texto;
        case Gravidade::Nota:
            return "nota: " + onde + ": " + texto;
        case Gravidade::Problema:
            break;
    }
    return onde + ": " + texto;
}

}  // namespace tessivar
