/*
 * Prints reports to stderr, one prefixed line each, and holds the process-wide default reporter.
 */
#include "disk/Relator.h"

#include <cstdio>

namespace tessivar {

namespace {
void Escrever(const char* tipo, std::string_view texto) {
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", tipo, static_cast<int>(texto.size()), texto.data());
}
RelatorStderr g_stderr;
Relator* g_padrao = &g_stderr;
}  // namespace

void RelatorStderr::Erro(std::string_view texto) {
    Escrever("ERRO: ", texto);
}
void RelatorStderr::Aviso(std::string_view texto) {
    Escrever("aviso: ", texto);
}
void RelatorStderr::Informacao(std::string_view texto) {
    Escrever("", texto);
}

Relator& RelatorPadrao() {
    return *g_padrao;
}
void DefinirRelatorPadrao(Relator& r) {
    // Only the address is kept: r must outlive its use.
    g_padrao = &r;
}

}  // namespace tessivar
