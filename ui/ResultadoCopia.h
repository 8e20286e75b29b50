#pragma once

// How a copy of many files went, and what the window says of it: the question asked before a
// copy that does not fit, and the line the status bar shows once it has ended.

#include <cstdint>

#include <QString>

class QWidget;

namespace tessivar::ui {

enum class Sentido { ParaOPc, ParaODisco };

struct ResultadoCopia {
    uint64_t total = 0;        // the files the command was asked to copy
    uint64_t feitos = 0;       // copied
    uint64_t pulados = 0;      // left out by the user's answer to a name taken
    uint64_t naoCouberam = 0;  // left out for lack of room, after the user chose to copy what fits
    uint64_t falhas = 0;       // failed (each reported)
    bool cancelado = false;
};

// "120 de 300 arquivos adicionados a +OPL, 180 não couberam"; `onde` is the partition or the PC
// folder.
QString TextoResultado(Sentido sentido, const ResultadoCopia& r, const QString& onde);

// What to do with a copy that needs more room than there is.
enum class Espaco { Cabe, OQueCouber, Cancelar };
// When `precisa` bytes do not fit in the `livre` bytes of `onde`, asks whether to copy what
// fits or nothing (the default); Cabe when they fit.
Espaco PerguntarEspaco(QWidget* dono, uint64_t precisa, uint64_t livre, const QString& onde);

}  // namespace tessivar::ui
