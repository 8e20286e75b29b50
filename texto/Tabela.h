#pragma once

// The texts of one language: one for every code, context, rule and term, and the system's error
// numbers. Each language has its own table (TabelaPortugues.cpp, TabelaIngles.cpp); a check over
// them fails when one lacks a text or names other values than its key gives.

#include <span>
#include <string_view>

#include "disk/Falha.h"
#include "pfs/registros/Regras.h"
#include "texto/Idioma.h"
#include "texto/Termos.h"

namespace tessivar {

template <class Chave>
struct TextoDe {
    Chave chave;
    std::string_view texto;
};

struct TextoDeErro {
    int erro;
    std::string_view texto;
};

struct Tabela {
    std::span<const TextoDe<Codigo>> codigos;
    std::span<const TextoDe<Etapa>> etapas;
    std::span<const TextoDe<Regra>> regras;
    std::span<const TextoDe<Termo>> termos;
    std::span<const TextoDeErro> erros;
};

const Tabela& TabelaPortugues();
const Tabela& TabelaIngles();
const Tabela& TabelaDe(Idioma idioma);

// The text of each key in a language; empty when the table lacks it.
std::string_view TextoDoCodigo(Codigo c, Idioma idioma);
std::string_view TextoDaEtapa(Etapa e, Idioma idioma);
std::string_view TextoDaRegra(Regra r, Idioma idioma);
std::string_view TextoDoTermo(Termo t, Idioma idioma);
// What an error number of the system means, in the language; empty when the table lacks it.
std::string_view TextoDoErroConhecido(int erro, Idioma idioma);

}  // namespace tessivar
