/*
 * Splits a text into plain stretches and brace placeholders in one left-to-right walk, shared by
 * the listing of placeholders and by the filling in, so both agree on what a placeholder is. The
 * parsed pieces are views into the text passed in, which has to outlive them. Field names come out
 * sorted and without duplicates from either source, so the two results can be compared directly.
 */
#include "texto/Modelo.h"

#include <algorithm>

namespace tessivar {

namespace {

// The placeholder between the braces: "campo", "campo:formato" or "campo|um|varios".
Marcador Ler(std::string_view dentro) {
    Marcador m;
    // The bar is looked for first: when there is one, a colon is not split off and stays part of
    // the field or the form.
    const size_t barra = dentro.find('|');
    if (barra != std::string_view::npos) {
        m.campo = dentro.substr(0, barra);
        std::string_view resto = dentro.substr(barra + 1);
        for (;;) {
            const size_t proxima = resto.find('|');
            m.formas.push_back(resto.substr(0, proxima));
            if (proxima == std::string_view::npos) break;
            resto = resto.substr(proxima + 1);
        }
        return m;
    }
    const size_t doisPontos = dentro.find(':');
    m.campo = dentro.substr(0, doisPontos);
    if (doisPontos != std::string_view::npos) m.formato = dentro.substr(doisPontos + 1);
    return m;
}

// Walks the text: `texto` for each stretch of plain text, `marcador` for each placeholder.
template <class Texto, class Marca>
void Percorrer(std::string_view modelo, Texto&& texto, Marca&& marcador) {
    size_t pos = 0;
    while (pos < modelo.size()) {
        const size_t abre = modelo.find('{', pos);
        // The closing brace is sought from the opening one, so an earlier stray "}" stays plain
        // text.
        const size_t fecha = abre == std::string_view::npos ? abre : modelo.find('}', abre);
        if (fecha == std::string_view::npos) {
            texto(modelo.substr(pos));
            return;
        }
        texto(modelo.substr(pos, abre - pos));
        marcador(Ler(modelo.substr(abre + 1, fecha - abre - 1)));
        pos = fecha + 1;
    }
}

std::vector<std::string_view> Distintos(std::vector<std::string_view> v) {
    // std::unique drops adjacent equals only, hence the sort before it.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace

std::vector<Marcador> Marcadores(std::string_view modelo) {
    std::vector<Marcador> r;
    Percorrer(
        modelo, [](std::string_view) {}, [&](Marcador m) { r.push_back(std::move(m)); });
    return r;
}

std::vector<std::string_view> CamposDe(std::string_view modelo) {
    std::vector<std::string_view> campos;
    for (const Marcador& m : Marcadores(modelo)) campos.push_back(m.campo);
    return Distintos(std::move(campos));
}

std::vector<std::string_view> CamposDaLista(std::string_view lista) {
    std::vector<std::string_view> campos;
    while (!lista.empty()) {
        const size_t espaco = lista.find(' ');
        // A blank at position 0 is a leading or doubled one and yields no field.
        if (espaco != 0) campos.push_back(lista.substr(0, espaco));
        if (espaco == std::string_view::npos) break;
        lista = lista.substr(espaco + 1);
    }
    return Distintos(std::move(campos));
}

std::string Preencher(std::string_view modelo, const std::function<std::string(const Marcador&)>& valor) {
    std::string r;
    // Values are appended without being scanned again, so braces inside a value stay literal.
    Percorrer(
        modelo, [&](std::string_view t) { r += t; }, [&](const Marcador& m) { r += valor(m); });
    return r;
}

}  // namespace tessivar
