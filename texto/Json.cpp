/*
 * Builds the JSON text by appending to one string. Each value, key or opening bracket first calls
 * AntesDoValor, which places the comma from two pieces of state: the stack of open levels and the
 * flag set by Chave. Callers must close what they open and follow each key with one value; only
 * assertions check part of this.
 */
#include "texto/Json.h"

#include <cassert>

#include <fmt/format.h>

#include "texto/Legivel.h"

namespace tessivar {

void EscritorJson::AntesDoValor() {
    // A value right after its key takes no comma: Chave already placed it and marked the level as
    // holding an element.
    if (depoisDaChave_) {
        depoisDaChave_ = false;
        return;
    }
    if (!abertos_.empty()) {
        if (abertos_.back()) texto_ += ',';
        abertos_.back() = true;
    }
}

void EscritorJson::Cadeia(std::string_view t, bool escaparBytes) {
    texto_ += '"';
    for (size_t i = 0; i < t.size();) {
        const char c = t[i];
        const size_t n = SequenciaUtf8(t, i);
        if (n == 0) {
            if (escaparBytes)
                texto_ += fmt::format("\\udc{:02x}", static_cast<uint8_t>(c));
            else
                texto_ += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            texto_ += '\\';
            texto_ += c;
        } else if (static_cast<uint8_t>(c) < 0x20) {
            texto_ += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        } else {
            texto_.append(t.substr(i, n));
        }
        i += n;
    }
    texto_ += '"';
}

EscritorJson& EscritorJson::AbrirObjeto() {
    AntesDoValor();
    texto_ += '{';
    // Pushed after AntesDoValor, because the comma belongs to the level outside; the new level
    // starts empty.
    abertos_.push_back(false);
    return *this;
}

EscritorJson& EscritorJson::FecharObjeto() {
    assert(!abertos_.empty() && !depoisDaChave_);
    abertos_.pop_back();
    texto_ += '}';
    return *this;
}

EscritorJson& EscritorJson::AbrirLista() {
    AntesDoValor();
    texto_ += '[';
    abertos_.push_back(false);
    return *this;
}

EscritorJson& EscritorJson::FecharLista() {
    assert(!abertos_.empty());
    abertos_.pop_back();
    texto_ += ']';
    return *this;
}

EscritorJson& EscritorJson::Chave(std::string_view chave) {
    AntesDoValor();
    Cadeia(chave, false);
    texto_ += ':';
    depoisDaChave_ = true;
    return *this;
}

EscritorJson& EscritorJson::Valor(std::string_view t) {
    AntesDoValor();
    Cadeia(t, false);
    return *this;
}

EscritorJson& EscritorJson::Bytes(std::string_view bytes) {
    AntesDoValor();
    Cadeia(bytes, true);
    return *this;
}

EscritorJson& EscritorJson::Valor(uint64_t numero) {
    AntesDoValor();
    texto_ += std::to_string(numero);
    return *this;
}

EscritorJson& EscritorJson::Valor(bool verdade) {
    AntesDoValor();
    texto_ += verdade ? "true" : "false";
    return *this;
}

EscritorJson& EscritorJson::Nulo() {
    AntesDoValor();
    texto_ += "null";
    return *this;
}

}  // namespace tessivar
