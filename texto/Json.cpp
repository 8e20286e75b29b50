#include "texto/Json.h"

#include <cassert>

#include <fmt/format.h>

namespace tessivar {

namespace {

// The length of the valid UTF-8 sequence that begins at `i`; 0 when none does.
size_t SequenciaUtf8(std::string_view t, size_t i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(t[k]); };
    const uint8_t c = b(i);
    size_t n = 0;
    uint32_t minimo = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, minimo = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, minimo = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, minimo = 0x10000;
    else
        return 0;
    if (i + n > t.size()) return 0;
    uint32_t ponto = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        ponto = ponto << 6 | (b(i + k) & 0x3F);
    }
    const bool substituto = ponto >= 0xD800 && ponto <= 0xDFFF;
    return ponto < minimo || ponto > 0x10FFFF || substituto ? 0 : n;
}

}  // namespace

void EscritorJson::AntesDoValor() {
    if (depoisDaChave_) {
        depoisDaChave_ = false;
        return;
    }
    if (!abertos_.empty()) {
        if (abertos_.back()) texto_ += ',';
        abertos_.back() = true;
    }
}

void EscritorJson::Cadeia(std::string_view t) {
    texto_ += '"';
    for (size_t i = 0; i < t.size();) {
        const char c = t[i];
        const size_t n = SequenciaUtf8(t, i);
        if (n == 0) {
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
    Cadeia(chave);
    texto_ += ':';
    depoisDaChave_ = true;
    return *this;
}

EscritorJson& EscritorJson::Valor(std::string_view t) {
    AntesDoValor();
    Cadeia(t);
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
