/*
 * Checks names for entries and makes free ones by numbering. NomeLivre does not validate its
 * input, and relies wholly on `existe` to say what is taken.
 */
#include "pfs/registros/Nomes.h"

#include <algorithm>

#include <fmt/format.h>

#include "pfs/registros/RegistrosPasta.h"

namespace tessivar {

Status ValidarNomeEntrada(std::string_view nome) {
    if (nome.empty()) return Falha(Codigo::NomeVazio);
    if (nome.size() > kMaxNome)
        return Falha(Codigo::NomeLongo).Nome(std::string(nome)).Bytes(nome.size()).Maximo(kMaxNome);
    if (TemSeparador(nome)) return Falha(Codigo::NomeComSeparador).Nome(std::string(nome));
    if (nome == "." || nome == "..") return Falha(Codigo::NomeReservado).Nome(std::string(nome));
    return Ok();
}

std::string NomeLivre(std::string_view nome, const std::function<bool(const std::string&)>& existe) {
    if (!existe(std::string(nome))) return std::string(nome);
    const size_t ponto = nome.rfind('.');
    // A dot at the start does not begin an extension: ".perfil" becomes ".perfil (2)".
    const bool temExtensao = ponto != std::string_view::npos && ponto > 0;
    const std::string_view base = temExtensao ? nome.substr(0, ponto) : nome;
    const std::string_view extensao = temExtensao ? nome.substr(ponto) : std::string_view{};
    for (unsigned n = 2;; ++n) {
        const std::string sufixo = fmt::format(" ({}){}", n, extensao);
        // The suffix " (2).jpg" takes 8 bytes, so at most 247 of the base are kept.
        const size_t cabe = sufixo.size() >= kMaxNome ? 0 : kMaxNome - sufixo.size();
        std::string candidato = std::string(base.substr(0, std::min(base.size(), cabe))) + sufixo;
        // Acts only when the extension alone fills the limit; the number stands before it, so
        // candidates still differ.
        if (candidato.size() > kMaxNome) candidato.resize(kMaxNome);
        if (!existe(candidato)) return candidato;
    }
}

}  // namespace tessivar
