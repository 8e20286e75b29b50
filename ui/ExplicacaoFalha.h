#pragma once

// A failure of the core as the window shows it: what is wrong (the core's sentence, worded in
// the chosen language), what the user can do about it, and the technical cause apart, for the
// box's "Detalhes".

#include <QString>

#include "disk/Falha.h"

namespace tessivar::ui {

struct ExplicacaoFalha {
    QString texto;     // what failed
    QString fazer;     // what to do; empty when there is nothing to say
    QString detalhes;  // the technical cause, when the text ends with it; empty otherwise
};

ExplicacaoFalha Explicar(const Falha& f);

// What to do about a failure of that kind.
QString OQueFazer(Classe classe);

}  // namespace tessivar::ui
