#pragma once

#include "disk/Resultado.h"
#include "pfs/PastaMontada.h"

namespace tessivar {

class TPasta;
class TEntrada;

// The mounted folder that a folder object stands for.
Resultado<PastaMontada*> PastaDe(TPasta& pasta);

// The record of an entry in its mounted folder: at the place it was read from when it is still
// there, else by its name; refused when the folder no longer holds that name for that inode (the
// list the entry came from is out of date).
Resultado<RegistroNaPasta> RegistroDa(const PastaMontada& m, const TEntrada& entrada);

// Brings the folder object's version up to the mounted folder's after a change made through it,
// when its list was current before the change.
void AcompanharVersao(TPasta& pasta, uint64_t versaoAntes, const PastaMontada& m);

}  // namespace tessivar
