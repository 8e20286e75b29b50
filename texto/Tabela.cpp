/*
 * Finds texts by key and language. Each language's lists are spread once into arrays indexed by
 * the enum's value, so the order of a table's entries does not matter and a lookup is one array
 * access. Error numbers are not dense keys, so they are searched one by one. Term names and
 * arguments expand from the same macro list as the enum, which keeps their positions equal.
 */
#include "texto/Tabela.h"

#include <array>

namespace tessivar {

namespace {

struct DadosTermo {
    std::string_view nome;
    std::string_view argumentos;
};

constexpr std::array<DadosTermo, kQuantidadeTermos> kTermos = {{
#define TS_DADOS(nome, argumentos) {#nome, argumentos},
    TS_TERMOS(TS_DADOS)
#undef TS_DADOS
}};

// A table's texts indexed by their key: built once for each language.
template <class Chave, size_t N>
std::array<std::string_view, N> Indice(std::span<const TextoDe<Chave>> textos) {
    // Starts with empty views, so a key the table lacks reads as empty; of a key listed twice the
    // last text stays.
    std::array<std::string_view, N> r{};
    for (const auto& t : textos) r[static_cast<size_t>(t.chave)] = t.texto;
    return r;
}

struct Indices {
    std::array<std::string_view, kQuantidadeCodigos> codigos;
    std::array<std::string_view, kQuantidadeEtapas> etapas;
    std::array<std::string_view, kQuantidadeRegras> regras;
    std::array<std::string_view, kQuantidadeTermos> termos;
};

// Only views are copied, so the tables' characters have to live as long as the static indexes.
Indices Indexar(const Tabela& t) {
    return {Indice<Codigo, kQuantidadeCodigos>(t.codigos), Indice<Etapa, kQuantidadeEtapas>(t.etapas),
            Indice<Regra, kQuantidadeRegras>(t.regras), Indice<Termo, kQuantidadeTermos>(t.termos)};
}

const Indices& IndicesDe(Idioma idioma) {
    // Both languages are indexed on the first call, whichever is asked for; the language makes
    // these initialisations thread-safe.
    static const Indices portugues = Indexar(TabelaPortugues());
    static const Indices ingles = Indexar(TabelaIngles());
    return idioma == Idioma::Portugues ? portugues : ingles;
}

}  // namespace

std::string_view NomeDoTermo(Termo t) {
    return kTermos[static_cast<size_t>(t)].nome;
}

std::string_view ArgumentosDoTermo(Termo t) {
    return kTermos[static_cast<size_t>(t)].argumentos;
}

const Tabela& TabelaDe(Idioma idioma) {
    return idioma == Idioma::Portugues ? TabelaPortugues() : TabelaIngles();
}

std::string_view TextoDoCodigo(Codigo c, Idioma idioma) {
    return IndicesDe(idioma).codigos[static_cast<size_t>(c)];
}

std::string_view TextoDaEtapa(Etapa e, Idioma idioma) {
    return IndicesDe(idioma).etapas[static_cast<size_t>(e)];
}

std::string_view TextoDaRegra(Regra r, Idioma idioma) {
    return IndicesDe(idioma).regras[static_cast<size_t>(r)];
}

std::string_view TextoDoTermo(Termo t, Idioma idioma) {
    return IndicesDe(idioma).termos[static_cast<size_t>(t)];
}

std::string_view TextoDoErroConhecido(int erro, Idioma idioma) {
    for (const TextoDeErro& e : TabelaDe(idioma).erros)
        if (e.erro == erro) return e.texto;
    return {};
}

}  // namespace tessivar
