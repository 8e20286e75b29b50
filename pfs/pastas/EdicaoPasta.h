#pragma once

#include <vector>

#include "disk/Resultado.h"
#include "pfs/pastas/PastaMontada.h"

namespace tessivar {

class TPasta;
class TEntrada;
class TParticao;

// The mounted folder that a folder object stands for.
Resultado<PastaMontada*> PastaDe(TPasta& pasta);

// The record of an entry in its mounted folder: at the place it was read from when it is still
// there, else by its name; refused when the folder no longer holds that name for that inode (the
// list the entry came from is out of date).
Resultado<RegistroNaPasta> RegistroDa(const PastaMontada& m, const TEntrada& entrada);

// What deleting the record frees: every zone of its inode, unless another record still names it
// (`outro` then says so, and nothing is freed). A folder must be empty.
Resultado<std::vector<PfsSegment>> ZonasALiberar(TParticao& p, const RegistroPasta& r, bool& outro);

// Deletes a record of the folder and, unless another record still names its inode (`outro` then
// says so), frees every zone the inode owns; a folder must be empty. The record's removal is a
// round of its own (or part of one), the freeing may follow in later rounds.
Status ExcluirRegistro(TParticao& p, PastaMontada& m, const RegistroNaPasta& r, bool& outro);

// Brings the folder object's version up to the mounted folder's after a change made through it,
// when its list was current before the change.
void AcompanharVersao(TPasta& pasta, uint64_t versaoAntes, const PastaMontada& m);

}  // namespace tessivar
