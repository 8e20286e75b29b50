/*
 * One macro list defines the terms: each row pairs an identifier with the blank-separated fields
 * its text names. Expanding it with different X macros gives the enum and the count here, and the
 * name and argument array in texto/Tabela.cpp, so one row adds a term to all of them. A row's
 * position is the enum's value and the index into those arrays. A new row also needs a text in
 * each language's table, and the calls that fill that text have to supply the listed fields.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessivar {

// The words that are neither a failure, a context nor a rule: the places of the checker's findings,
// its summary, the parts of an entry, the APA types. X(name, the placeholders its text names).
//
// clang-format off
#define TS_TERMOS(X)                                                          \
    X(LinhaProblema,      "lugar achado")                                     \
    X(LinhaReparado,      "lugar feito")                                      \
    X(LinhaNaoReparado,   "lugar feito")                                      \
    X(LinhaNaoReparadoAchado, "lugar achado motivo")                          \
    X(LinhaAviso,         "linha")                                            \
    X(LinhaNota,          "linha")                                            \
    X(LugarMapa,          "")                                                 \
    X(LugarSetor,         "setor")                                            \
    X(LugarSetorNome,     "setor particao")                                   \
    X(LugarDoisSetores,   "setor ate")                                        \
    X(LugarSetores,       "setor ate")                                        \
    X(LugarSubDoSetor,    "lugar sub")                                        \
    X(LugarParticao,      "particao")                                         \
    X(LugarPedaco,        "particao sub")                                     \
    X(LugarSuperbloco,    "particao")                                         \
    X(LugarDiarioPfs,     "particao zona")                                    \
    X(LugarZona,          "particao zona sub")                                \
    X(LugarZonas,         "particao zona ate sub")                            \
    X(LugarCaminho,       "particao caminho")                                 \
    X(ResumoVerificadas,  "particoes")                                        \
    X(ResumoLimpo,        "verificadas extra")                                \
    X(ResumoUm,           "verificadas extra")                                \
    X(ResumoVarios,       "total omitido verificadas extra")                  \
    X(ResumoOmitidos,     "omitidos")                                         \
    X(ResumoExtra,        "lista")                                            \
    X(ResumoAvisos,       "avisos")                                           \
    X(ResumoNotas,        "notas")                                            \
    X(ResumoNaoListados,  "quantidade")                                       \
    X(ResumoE,            "")                                                 \
    X(ResumoVirgula,      "")                                                 \
    X(ParteEstrutura,     "")                                                 \
    X(ParteRegistro,      "")                                                 \
    X(ParteInode,         "")                                                 \
    X(ParteDados,         "")                                                 \
    X(ParteDescritor,     "")                                                 \
    X(ParteEstruturaArtigo, "")                                               \
    X(ParteRegistroArtigo, "")                                                \
    X(ParteInodeArtigo,   "")                                                 \
    X(ParteDadosArtigo,   "")                                                 \
    X(ParteDescritorArtigo, "")                                               \
    X(Dono,               "caminho parte")                                    \
    X(DonoInode,          "zona sub parte")                                   \
    X(DonoDe,             "caminho parte")                                    \
    X(DonoInodeDe,        "zona sub parte")                                   \
    X(DonoEstruturaDe,    "")                                                 \
    X(TipoPfs,            "")                                                 \
    X(TipoJogoHdl,        "")                                                 \
    X(TipoOutro,          "valor")                                            \
    X(ErroDesconhecido,   "numero")
// clang-format on

enum class Termo : uint8_t {
// Keeps the identifier and drops the fields, so LinhaProblema is 0, LinhaReparado 1 and so on in
// row order; moving a row renumbers the ones after it. The uint8_t base leaves room for 256 rows
// at most.
#define TS_ENUMERAR(nome, argumentos) nome,
    TS_TERMOS(TS_ENUMERAR)
#undef TS_ENUMERAR
};

// Each row expands to one increment, run at compile time, so the count can size arrays and the
// enum needs no closing member that a switch or a table would have to skip. The terms' values run
// from 0 to one less than this.
inline constexpr size_t kQuantidadeTermos = [] {
    size_t n = 0;
#define TS_CONTAR(nome, argumentos) ++n;
    TS_TERMOS(TS_CONTAR)
#undef TS_CONTAR
    return n;
}();

// The identifier as spelt in the list: "LugarSetor" for Termo::LugarSetor. The value is used as an
// index without a check, so it has to be one of the listed terms.
std::string_view NomeDoTermo(Termo t);
// The row's second column as one string, such as "setor ate", and empty for a term without
// placeholders. CamposDaLista turns it into the sorted form that CamposDe gives for a text, so the
// two can be matched.
std::string_view ArgumentosDoTermo(Termo t);

}  // namespace tessivar
