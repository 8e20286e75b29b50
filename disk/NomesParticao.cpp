#include "disk/NomesParticao.h"

#include <algorithm>

#include <fmt/format.h>

#include "disk/ApaHeader.h"

namespace tessivar {

namespace {

constexpr std::string_view kPrefixoUsuario = "+";
constexpr std::string_view kPrefixoAplicativo = "PP.";
constexpr std::string_view kNomePops = "__.POPS";

bool ComecaCom(std::string_view nome, std::string_view prefixo) {
    return nome.substr(0, prefixo.size()) == prefixo;
}

bool EhNomePops(std::string_view nome) {
    if (!ComecaCom(nome, kNomePops)) return false;
    const std::string_view resto = nome.substr(kNomePops.size());
    return resto.empty() || (resto.size() == 1 && resto[0] >= '0' && resto[0] <= '9');
}

bool EhControle(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

Falha Recusa(std::string texto) {
    return Falha{std::move(texto), Codigo::NomeInvalido};
}

}  // namespace

std::optional<TipoParticao> TipoDeTexto(std::string_view texto) {
    if (texto == "user") return TipoParticao::Usuario;
    if (texto == "app") return TipoParticao::Aplicativo;
    if (texto == "pops") return TipoParticao::Pops;
    return std::nullopt;
}

TipoParticao TipoDoNome(std::string_view nome) {
    if (ComecaCom(nome, kPrefixoAplicativo)) return TipoParticao::Aplicativo;
    if (EhNomePops(nome)) return TipoParticao::Pops;
    return TipoParticao::Usuario;
}

std::string CortarNaFronteira(std::string_view nome, size_t bytes) {
    if (nome.size() <= bytes) return std::string(nome);
    size_t n = bytes;
    // A byte 10xxxxxx continues the sequence before it: the cut goes before that sequence.
    while (n > 0 && (static_cast<unsigned char>(nome[n]) & 0xC0) == 0x80) --n;
    return std::string(nome.substr(0, n));
}

std::string NomeParticao(std::string_view digitado) {
    if (digitado.empty()) return {};
    std::string nome(digitado);
    if (!ComecaCom(nome, kPrefixoUsuario)) nome.insert(0, kPrefixoUsuario);
    return CortarNaFronteira(nome, kApaMaxNome);
}

Resultado<NomePreparado> PrepararNomeParticao(std::string_view digitado, TipoParticao tipo) {
    if (std::any_of(digitado.begin(), digitado.end(), EhControle))
        return Recusa("o nome tem um caractere de controle, que uma partição não pode ter no nome");
    if (digitado.find('/') != std::string_view::npos)
        return Recusa("o nome tem \"/\", que uma partição não pode ter no nome");
    std::string nome(digitado);
    std::string_view prefixo;
    switch (tipo) {
        case TipoParticao::Usuario:
            prefixo = kPrefixoUsuario;
            if (!ComecaCom(nome, prefixo)) nome.insert(0, prefixo);
            break;
        case TipoParticao::Aplicativo:
            prefixo = kPrefixoAplicativo;
            if (!ComecaCom(nome, prefixo))
                return Recusa(fmt::format(
                    "o nome de uma partição de aplicativo começa com {} (como o console as procura)",
                    prefixo));
            break;
        case TipoParticao::Pops:
            if (!EhNomePops(nome))
                return Recusa(fmt::format(
                    "a partição de jogos de PS1 se chama {} ou {}0 a {}9 (como o console a procura)",
                    kNomePops, kNomePops, kNomePops));
            prefixo = kNomePops;
            break;
    }
    if (nome.size() == prefixo.size() && tipo != TipoParticao::Pops)
        return Recusa("o nome da partição está vazio");
    NomePreparado r;
    r.nome = CortarNaFronteira(nome, kApaMaxNome);
    r.encurtado = r.nome.size() < nome.size();
    return r;
}

}  // namespace tessivar
