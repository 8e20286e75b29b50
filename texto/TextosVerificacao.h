#pragma once

#include <string>

#include "checker/Reparo.h"
#include "checker/Verificador.h"
#include "texto/Idioma.h"

namespace tessivar {

// Where a finding is: "setor 4 (+P)", "+P, zonas 700 a 703 da sub-partição 1", "+P:/docs/a.txt".
std::string TextoDoLugar(const Lugar& l, Idioma idioma);
// "onde: texto" on one line; "aviso: onde: texto" and "nota: onde: texto" for the others.
std::string LinhaDoProblema(const Problema& p);
std::string LinhaDoProblema(const Problema& p, Idioma idioma);
// What was found, without its place.
std::string TextoDoAchado(const Problema& p, Idioma idioma);
// "Nenhum problema encontrado (mapa APA verificado e 2 partições verificadas)."; warnings and
// notes are counted after it.
std::string ResumoDaVerificacao(const RelatorioVerificacao& r);
std::string ResumoDaVerificacao(const RelatorioVerificacao& r, Idioma idioma);
// "reparado: onde: o que mudou", "não reparado: onde: por quê"; for a finding left as it is,
// "não reparado: onde: o achado (por quê)".
std::string LinhaDoReparo(const LinhaReparo& l);
std::string LinhaDoReparo(const LinhaReparo& l, Idioma idioma);

}  // namespace tessivar
