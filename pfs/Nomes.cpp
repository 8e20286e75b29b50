/*
 * Checks names for two destinations: entries inside the file system, and files created on the PC.
 * Both checks refuse empty names, "." and "..", slashes and NUL bytes; only the first limits the
 * length, counted in bytes.
 */
#include "pfs/Nomes.h"

#include <fmt/format.h>

#include "pfs/RegistrosPasta.h"

namespace tessivar {

Status ValidarNomeEntrada(std::string_view nome) {
    if (nome.empty()) return Falha{"o nome não pode ser vazio"};
    if (nome.size() > kMaxNome)
        return Falha{fmt::format("o nome \"{}\" tem {} bytes; o máximo é {}", nome, nome.size(), kMaxNome)};
    if (nome.find('/') != std::string_view::npos || nome.find('\0') != std::string_view::npos)
        return Falha{fmt::format("o nome \"{}\" não pode conter \"/\"", nome)};
    if (nome == "." || nome == "..")
        return Falha{fmt::format("\"{}\" não pode ser nome de uma entrada", nome)};
    return Ok();
}

Status ValidarNomeLocal(std::string_view nome) {
    if (nome.empty() || nome == "." || nome == ".." || nome.find('/') != std::string_view::npos ||
        nome.find('\0') != std::string_view::npos)
        return Falha{fmt::format("o nome \"{}\" não pode ser usado como nome de arquivo no PC", nome)};
    return Ok();
}

// Validates the name first, so it cannot lead out of the folder, then joins the two with exactly
// one added slash at most: "/tmp" and "/tmp/" both give "/tmp/a" for "a".
Resultado<std::string> CaminhoNoPc(std::string_view pasta, std::string_view nome) {
    if (auto s = ValidarNomeLocal(nome); !s) return s.falha();
    std::string caminho(pasta);
    if (caminho.empty() || caminho.back() != '/') caminho += '/';
    return caminho + std::string(nome);
}

}  // namespace tessivar
