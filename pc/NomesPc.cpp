/*
 * Refuses entry names that would not stay a single name inside the chosen PC folder, before
 * joining them to its path.
 */
#include "pc/NomesPc.h"

#include "pfs/pastas/Caminhos.h"

namespace tessivar {

Status ValidarNomeLocal(std::string_view nome) {
    // A NUL would end the path early in system calls.
    if (nome.empty() || nome == "." || nome == ".." || nome.find('/') != std::string_view::npos ||
        nome.find('\0') != std::string_view::npos)
        return Falha(Codigo::NomeInvalidoNoPc).Nome(std::string(nome));
    return Ok();
}

Resultado<std::string> CaminhoNoPc(std::string_view pasta, std::string_view nome) {
    if (auto s = ValidarNomeLocal(nome); !s) return s.falha();
    return JuntarCaminho(pasta, nome);
}

}  // namespace tessivar
