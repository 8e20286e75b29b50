#pragma once

#include <string>
#include <string_view>

#include "disk/Resultado.h"

namespace tessivar {

// How the core tells the user something. The core never shows anything itself: each front end
// implements this (message boxes in the window, stderr in the command line, a recorder in tests).
class Relator {
  public:
    virtual ~Relator() = default;
    // A failure the operation detected (caption "ERRO", error icon).
    virtual void Erro(std::string_view texto) = 0;
    // Something the user must know but that does not stop the work (a disk opened read-only).
    virtual void Aviso(std::string_view texto) = 0;
    // A plain note (a log that was replayed).
    virtual void Informacao(std::string_view texto) = 0;
    // A failed operation, with its code and arguments; a front end words it (caption "ERRO", error
    // icon in the window). By default the text of a failure built with one is shown as an error.
    virtual void Falhou(const Falha& f) { Erro(f.texto); }
    // Something the user must know but that does not stop the work (a disk opened read-only), as
    // a code with its arguments.
    virtual void Avisou(const Falha& aviso) { Aviso(aviso.texto); }
    // A plain note (a log that was replayed), as a code with its arguments.
    virtual void Informou(const Falha& nota) { Informacao(nota.texto); }
};

// Writes every report to stderr; the default until a front end installs its own.
class RelatorStderr : public Relator {
  public:
    void Erro(std::string_view texto) override;
    void Aviso(std::string_view texto) override;
    void Informacao(std::string_view texto) override;
};

// The reporter that objects made without one use.
Relator& RelatorPadrao();
void DefinirRelatorPadrao(Relator& r);

}  // namespace tessivar
