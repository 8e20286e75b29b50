#include "cli/RelatorCli.h"

#include <cstdio>
#include <string>

namespace tessivar::cli {

namespace {
void Escrever(std::string_view prefixo, std::string_view texto) {
    std::string linha(prefixo);
    for (char c : texto) {
        linha += c;
        if (c == '\n') linha += "  ";
    }
    std::fprintf(stderr, "%s\n", linha.c_str());
}
}  // namespace

void RelatorCli::Erro(std::string_view texto) {
    ++erros_;
    Escrever("tessivar-cli: ", texto);
}
void RelatorCli::Aviso(std::string_view texto) {
    Escrever("tessivar-cli: aviso: ", texto);
}
void RelatorCli::Informacao(std::string_view texto) {
    Escrever("tessivar-cli: ", texto);
}

}  // namespace tessivar::cli
