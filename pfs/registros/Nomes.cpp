#include "pfs/registros/Nomes.h"

#include <algorithm>

#include <fmt/format.h>

#include "pfs/registros/RegistrosPasta.h"

namespace tessivar {

Status ValidarNomeEntrada(std::string_view nome) {
    if (nome.empty()) return Falha{"o nome não pode ser vazio", Codigo::NomeInvalido};
    if (nome.size() > kMaxNome)
        return Falha{fmt::format("o nome \"{}\" tem {} bytes; o máximo é {}", nome, nome.size(), kMaxNome),
                     Codigo::NomeInvalido};
    if (TemSeparador(nome))
        return Falha{fmt::format("o nome \"{}\" não pode conter \"/\" nem um byte zero", nome),
                     Codigo::NomeInvalido};
    if (nome == "." || nome == "..")
        return Falha{fmt::format("\"{}\" não pode ser nome de uma entrada", nome), Codigo::NomeInvalido};
    return Ok();
}

std::string NomeLivre(std::string_view nome, const std::function<bool(const std::string&)>& existe) {
    if (!existe(std::string(nome))) return std::string(nome);
    const size_t ponto = nome.rfind('.');
    const bool temExtensao = ponto != std::string_view::npos && ponto > 0;
    const std::string_view base = temExtensao ? nome.substr(0, ponto) : nome;
    const std::string_view extensao = temExtensao ? nome.substr(ponto) : std::string_view{};
    for (unsigned n = 2;; ++n) {
        const std::string sufixo = fmt::format(" ({}){}", n, extensao);
        const size_t cabe = sufixo.size() >= kMaxNome ? 0 : kMaxNome - sufixo.size();
        std::string candidato = std::string(base.substr(0, std::min(base.size(), cabe))) + sufixo;
        if (candidato.size() > kMaxNome) candidato.resize(kMaxNome);
        if (!existe(candidato)) return candidato;
    }
}

}  // namespace tessivar
