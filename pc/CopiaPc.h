#pragma once

#include <string>

#include "disk/Resultado.h"
#include "pfs/particao/TEntrada.h"

namespace tessivar {

// Copying one entry out to a PC file. The bytes go to a temporary file beside the target, which
// takes the target's name only once it is complete: a failure or an interruption leaves a PC file
// of that name as it was and no partial file. A link becomes a PC symbolic link; the PC file gets
// the entry's modification time and the permissions the process's umask gives new files; a
// folder, device, FIFO or socket of that name is never replaced. The target's name is never
// followed: a PC link of that name is replaced, never written through.

// How the copy treats a PC name that is taken.
enum class SobreNome {
    Livre,       // the name must be free: one taken, even while the copy runs, fails (NomeExistente)
    Substituir,  // a PC file or link of that name is replaced
};

// A PC folder open for copies into it: its descriptor, and its path for messages.
struct PastaPc {
    int fd;
    std::string caminho;
};

// Copies a file or link entry into the PC folder `pasta`, as `nome` (a name, not a path).
// Without reporting: the failure comes back with its code.
Status CopiarParaPcEm(TEntrada& e, const PastaPc& pasta, const std::string& nome, SobreNome sobre,
                      const Progresso& progresso = {});

// The same at a PC path (its folder is reached as the path says), replacing a PC file there.
Status CopiarParaPc(TEntrada& e, const std::string& caminho, const Progresso& progresso = {});
// Copies a file entry's content to a PC file at the path, reporting a failure.
Status CopiarParaArquivo(TEntrada& e, const std::string& caminho, const Progresso& progresso = {});

}  // namespace tessivar
