#pragma once

// The fields of a failure's (or a context's) values by the names its code lists.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "disk/Falha.h"

namespace tessivar {

// The number in the field of that name; nothing when it is no numeric field.
template <class Eu>
std::optional<uint64_t> NumeroDoCampo(const ArgumentosFalha<Eu>& a, std::string_view campo) {
    if (campo == "setor") return a.setor;
    if (campo == "zona") return a.zona;
    if (campo == "ate") return a.ate;
    if (campo == "outroSetor") return a.outroSetor;
    if (campo == "outroAte") return a.outroAte;
    if (campo == "sub") return a.sub;
    if (campo == "outraZona") return a.outraZona;
    if (campo == "outraSub") return a.outraSub;
    if (campo == "posicao") return a.posicao;
    if (campo == "indice") return a.indice;
    if (campo == "bytes") return a.bytes;
    if (campo == "bytesNecessarios") return a.bytesNecessarios;
    if (campo == "bytesLivres") return a.bytesLivres;
    if (campo == "quantidade") return a.quantidade;
    if (campo == "outraQuantidade") return a.outraQuantidade;
    if (campo == "maximo") return a.maximo;
    if (campo == "valor") return a.valor;
    if (campo == "esperado") return a.esperado;
    if (campo == "modo") return a.modo;
    return std::nullopt;
}

// The text in the field of that name; null when it is no text field.
template <class Eu>
const std::string* TextoDoCampo(const ArgumentosFalha<Eu>& a, std::string_view campo) {
    if (campo == "particao") return &a.particao;
    if (campo == "caminho") return &a.caminho;
    if (campo == "nome") return &a.nome;
    if (campo == "arquivo") return &a.arquivo;
    if (campo == "outro") return &a.outro;
    if (campo == "motivo") return &a.motivo;
    return nullptr;
}

}  // namespace tessivar
