/*
 * Turns what a user typed into a name that fits a partition header, and reads a partition's kind
 * back from a stored name. The checked path refuses bad bytes and prefixes that do not suit the
 * kind; the lookup path only adds "+" and cuts. Both must add and cut alike, or a lookup would
 * miss a user partition whose name was stored shortened.
 */
#include "disk/NomesParticao.h"

#include <algorithm>

#include "disk/ApaHeader.h"

namespace tessivar {

namespace {

constexpr std::string_view kPrefixoUsuario = "+";
constexpr std::string_view kPrefixoAplicativo = "PP.";
constexpr std::string_view kNomePops = "__.POPS";

bool ComecaCom(std::string_view nome, std::string_view prefixo) {
    return nome.substr(0, prefixo.size()) == prefixo;
}

// "__.POPS3" passes, but "__.POPS12" leaves two characters after the prefix and fails, so
// TipoDoNome counts it as a user partition's.
bool EhNomePops(std::string_view nome) {
    if (!ComecaCom(nome, kNomePops)) return false;
    const std::string_view resto = nome.substr(kNomePops.size());
    return resto.empty() || (resto.size() == 1 && resto[0] >= '0' && resto[0] <= '9');
}

bool EhControle(char c) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
    // taken for control bytes.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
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
    // The name is longer than the limit here, so nome[n] exists. With a limit of 31 and a two-byte
    // character at bytes 30 and 31, n steps back to 30 and the whole character goes.
    size_t n = bytes;
    // A byte 10xxxxxx continues the sequence before it: the cut goes before that sequence.
    while (n > 0 && (static_cast<unsigned char>(nome[n]) & 0xC0) == 0x80) --n;
    return std::string(nome.substr(0, n));
}

std::string NomeParticao(std::string_view digitado) {
    if (digitado.empty()) return {};
    std::string nome(digitado);
    // The prefix goes in before the cut because it counts towards the limit: 31 plain letters
    // typed without "+" lose their last one.
    if (!ComecaCom(nome, kPrefixoUsuario)) nome.insert(0, kPrefixoUsuario);
    return CortarNaFronteira(nome, kApaMaxNome);
}

Resultado<NomePreparado> PrepararNomeParticao(std::string_view digitado, TipoParticao tipo) {
    if (std::any_of(digitado.begin(), digitado.end(), EhControle))
        return Falha(Codigo::NomeParticaoComControle);
    if (digitado.find('/') != std::string_view::npos) return Falha(Codigo::NomeParticaoComBarra);
    std::string nome(digitado);
    std::string_view prefixo;
    switch (tipo) {
        case TipoParticao::Usuario:
            prefixo = kPrefixoUsuario;
            if (!ComecaCom(nome, prefixo)) nome.insert(0, prefixo);
            break;
        case TipoParticao::Aplicativo:
            prefixo = kPrefixoAplicativo;
            if (!ComecaCom(nome, prefixo)) return Falha(Codigo::NomeDeAplicativo).Nome(std::string(prefixo));
            break;
        case TipoParticao::Pops:
            if (!EhNomePops(nome)) return Falha(Codigo::NomeDePops).Nome(std::string(kNomePops));
            prefixo = kNomePops;
            break;
    }
    // Nothing but the prefix is left, as when a user types "" or "+". "__.POPS" is a complete name
    // by itself, hence the exception.
    if (nome.size() == prefixo.size() && tipo != TipoParticao::Pops) return Falha(Codigo::NomeParticaoVazio);
    NomePreparado r;
    r.nome = CortarNaFronteira(nome, kApaMaxNome);
    r.encurtado = r.nome.size() < nome.size();
    return r;
}

}  // namespace tessivar
