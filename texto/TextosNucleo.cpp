/*
 * Hands the byte counts of partitions and entries to the size formatters, which thus need to know
 * nothing of the core's classes.
 */
#include "texto/TextosNucleo.h"

#include "pfs/particao/TEntrada.h"
#include "pfs/particao/TParticao.h"
#include "texto/TextosTamanho.h"

namespace tessivar {

std::string TextoTamanhoTotal(const TParticao& p) {
    return TextoTotal(p.TamanhoTotal());
}

std::string TextoTamanhoLivre(TParticao& p) {
    return TextoLivre(p.TamanhoLivre());
}

std::string TextoTamanho(const TEntrada& e) {
    return TextoTamanhoEntrada(e.Tamanho);
}

}  // namespace tessivar
