#include "cli/RelatorCli.h"

#include <cstdio>
#include <optional>
#include <string>

#include "cli/Saida.h"

namespace tessivar::cli {

namespace {
// One command runs per process: the first failure's code decides its exit status.
std::optional<Codigo> g_primeira;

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
    if (!g_primeira) g_primeira = Codigo::Geral;
    ++erros_;
    Escrever("tessivar-cli: ", texto);
}
void RelatorCli::Falhou(const Falha& f) {
    if (!g_primeira) g_primeira = f.codigo;
    Erro(f.texto);
}

int StatusDaFalha() {
    switch (g_primeira.value_or(Codigo::Geral)) {
        case Codigo::NaoEncontrado:
            return kNaoEncontrado;
        case Codigo::NomeExistente:
            return kNomeExistente;
        case Codigo::NomeInvalido:
            return kNomeInvalido;
        case Codigo::SemEspaco:
            return kSemEspaco;
        case Codigo::SomenteLeitura:
        case Codigo::Recusado:
        case Codigo::SemPermissao:
            return kRecusado;
        case Codigo::Danificado:
            return kDanificado;
        case Codigo::Dispositivo:
            return kDispositivo;
        case Codigo::DiarioPendente:
            return kDiarioPendente;
        case Codigo::Cancelado:
        case Codigo::Geral:
            break;
    }
    return kFalha;
}

void RelatorCli::Aviso(std::string_view texto) {
    Escrever("tessivar-cli: aviso: ", texto);
}
void RelatorCli::Informacao(std::string_view texto) {
    Escrever("tessivar-cli: ", texto);
}

}  // namespace tessivar::cli
