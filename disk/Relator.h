#pragma once

#include "disk/Resultado.h"

namespace tessivar {

// How the core tells the user something. The core never shows anything itself: each front end
// implements this (message boxes in the window, stderr in the command line, a recorder in tests)
// and words what it hears in the user's language.
class Relator {
  public:
    virtual ~Relator() = default;
    // A failure an operation detected (caption "ERRO", error icon in the window).
    virtual void Falhou(const Falha& f) = 0;
    // Something the user must know but that does not stop the work (a disk opened read-only).
    virtual void Avisou(const Falha& aviso) = 0;
    // A plain note (a log that was replayed).
    virtual void Informou(const Falha& nota) = 0;
};

// Keeps nothing: the reporter of objects made before a front end installs its own (what failed is
// still returned to the caller).
class RelatorNulo : public Relator {
  public:
    void Falhou(const Falha&) override {}
    void Avisou(const Falha&) override {}
    void Informou(const Falha&) override {}
};

// The reporter that objects made without one use.
Relator& RelatorPadrao();
void DefinirRelatorPadrao(Relator& r);

}  // namespace tessivar
