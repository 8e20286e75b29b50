#pragma once

namespace tessivar {

class TPasta;
class TEntrada;

// Deletes an entry of the folder; a folder entry with everything below it, freeing every zone.
bool ExcluirArvore(TPasta& pasta, TEntrada& entrada);

}  // namespace tessivar
