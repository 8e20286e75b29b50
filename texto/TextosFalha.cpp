/*
 * Turns a failure into text by filling the language's templates, recursing for its cause and for
 * each of its details. The failure's own text is built first, and the contexts are then wrapped
 * round it, each taking the text so far as its cause. Error numbers without a text and other APA
 * types fall back to a term that shows the number.
 */
#include "texto/TextosFalha.h"

#include <cstring>

#include "disk/ApaHeader.h"
#include "texto/Tabela.h"
#include "texto/Valores.h"

namespace tessivar {

namespace {

bool NomeiaCausa(std::string_view modelo) {
    for (const Marcador& m : Marcadores(modelo))
        if (m.campo == "causa") return true;
    return false;
}

// What failed, without the contexts around it: its own text, then its cause, then the failures it
// stands for.
std::string Raiz(const Falha& f, Idioma idioma) {
    const std::string causa = f.causa ? TextoDaFalha(*f.causa, idioma) : std::string();
    const std::string_view modelo = TextoDoCodigo(f.codigo, idioma);
    std::string r = Preencher(modelo, [&](const Marcador& m) { return ValorDoCampo(f, m, idioma, causa); });
    // A template that names the cause already holds it; otherwise it is appended, so it is neither
    // lost nor said twice.
    if (f.causa && !NomeiaCausa(modelo)) r += ": " + causa;
    for (const Falha& d : f.detalhes) r += "\n" + TextoDaFalha(d, idioma);
    return r;
}

}  // namespace

std::string TextoDaFalha(const Falha& f) {
    return TextoDaFalha(f, IdiomaAtual());
}

std::string TextoDaFalha(const Falha& f, Idioma idioma) {
    std::string r = Raiz(f, idioma);
    // From last to first: contexts A, B around R give B(R), then A(B(R)).
    for (auto c = f.contextos.rbegin(); c != f.contextos.rend(); ++c)
        r = Preencher(TextoDaEtapa(c->etapa, idioma),
                      [&](const Marcador& m) { return ValorDoCampo(*c, m, idioma, r); });
    return r;
}

std::string TextoDoErro(int erro, Idioma idioma) {
    if (const std::string_view t = TextoDoErroConhecido(erro, idioma); !t.empty()) return std::string(t);
    return PreencherTermo(Termo::ErroDesconhecido, idioma, {{"numero", static_cast<uint64_t>(erro)}});
}

std::string TextoTipoApa(uint16_t tipo) {
    return TextoTipoApa(tipo, IdiomaAtual());
}

std::string TextoTipoApa(uint16_t tipo, Idioma idioma) {
    if (tipo == kApaTipoPfs) return PreencherTermo(Termo::TipoPfs, idioma);
    if (tipo == kApaTipoJogoHdl) return PreencherTermo(Termo::TipoJogoHdl, idioma);
    return PreencherTermo(Termo::TipoOutro, idioma, {{"valor", uint64_t{tipo}}});
}

}  // namespace tessivar
