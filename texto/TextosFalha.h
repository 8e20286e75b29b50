#pragma once

#include <cstdint>
#include <string>

#include "disk/Falha.h"
#include "texto/Idioma.h"

namespace tessivar {

// A failure as the user reads it: what was being done (outermost first), then what failed, with
// its values, then its cause; the failures it stands for on lines of their own. In the language
// chosen for the process, or in the one given.
std::string TextoDaFalha(const Falha& f);
std::string TextoDaFalha(const Falha& f, Idioma idioma);

// What an error number of the system means ("permissão negada").
std::string TextoDoErro(int erro, Idioma idioma);
// "PFS", "jogo HDL", "tipo 0x0042": an APA type as people read it.
std::string TextoTipoApa(uint16_t tipo);
std::string TextoTipoApa(uint16_t tipo, Idioma idioma);

}  // namespace tessivar
