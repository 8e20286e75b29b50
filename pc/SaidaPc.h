#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "disk/Resultado.h"
#include "pfs/particao/TPasta.h"

namespace tessivar {

// Copying entries out to a PC folder, folders with everything below them, as `cp -r` would:
// a PC folder of a folder's name receives its content; each file or link appears only once
// complete (pc/CopiaPc.h). The copy stays inside the PC folder it was given: it never follows a
// PC link it meets below it (its own or one that was there), and never writes through one; a
// name that could leave the folder is refused. A folder holding two records of one name is
// copied as the console serves it: the first, the other reported (Codigo::RegistroRepetido).

// The PC entry that holds the name a copied entry would take.
struct ExistenteNoPc {
    std::string caminho;      // its PC path
    bool pasta = false;       // a folder (else a file, a link or a special file)
    uint64_t bytes = 0;       // its size
    int64_t modificacao = 0;  // its modification time, in seconds since 1970
};

// A copy out meets a PC name that exists: the disk's entry (its kind, size and dates) and the
// PC's. The question a front end asks of it.
struct ConflitoSaida {
    const TEntrada& entrada;
    const ExistenteNoPc& pc;
};

// The answer: Substituir (a file or link replaces a PC file or link; a folder or a special file
// is never replaced), ManterOsDois (the copy takes a free name, "nome (2).ext"), Pular, or
// Recusar (a failure, Codigo::NomeExistente); `paraTodos` gives the same answer to the conflicts
// that follow in the same copy, without asking.
struct RespostaConflito {
    Existente escolha = Existente::Recusar;
    bool paraTodos = false;
};

// What a front end hears while entries are copied out: each file's entry and the number of
// progress steps it will take (one per zone) before it starts, each step, and its end; and,
// when a PC name is taken, the question of what to do (when not given, the `existente` of the
// call is the answer). Before each file or link, `copiar` (when given) may leave it out, told the
// PC path it would take (a file that no longer fits where it goes).
struct ObservadorSaida {
    std::function<bool(const TEntrada& entrada, const std::string& caminhoPc)> copiar;
    std::function<void(const TEntrada& entrada, uint64_t passos)> inicio;
    Progresso passo;
    std::function<void()> fim;
    std::function<RespostaConflito(const ConflitoSaida&)> conflito;
};

// What a copy out will do, worked out before it starts, so that its progress can count the whole
// command: the folders below the chosen ones read once each, and each entry to copy in the order
// it is copied, with the folder step it goes into (-1: the PC folder of the copy). What cannot be
// copied (a name that could leave its PC folder, a folder met twice on a damaged disk, the second
// record of a name) is reported and left out.
struct PlanoSaida {
    struct Passo {
        TEntrada* entrada;  // a file, a link or a folder
        int pai;
    };
    std::vector<std::unique_ptr<TPasta>> pastas;
    std::vector<Passo> passos;
    uint64_t arquivos = 0;  // files and links
    uint64_t bytes = 0;     // of the files
    uint64_t falhas = 0;    // reported while planning
};
PlanoSaida PlanejarSaida(TPasta& origem, const std::vector<TEntrada*>& entradas);

// How a copy out went.
struct ResumoSaida {
    uint64_t copiados = 0;     // files and links
    uint64_t pastas = 0;       // PC folders made
    uint64_t pulados = 0;      // by the caller's choice, with what was below them
    uint64_t deixados = 0;     // left out by the observer's `copiar`
    uint64_t falhas = 0;       // entries that failed (each reported)
    uint64_t naoCopiados = 0;  // below a folder that failed, or after a cancel: never tried
    bool cancelado = false;    // stopped: an interruption was asked for
    bool Ok() const { return falhas == 0 && naoCopiados == 0 && !cancelado; }
};

// Carries the plan out into the PC folder `destino`, which must exist. Failures are reported
// through the partition (each naming its entry) and the next entry is still copied; an
// interruption stops at once, leaving the files copied before it.
ResumoSaida ExecutarSaida(const PlanoSaida& plano, const std::string& destino, Existente existente,
                          const ObservadorSaida& observador = {});

// Both in one call.
ResumoSaida CopiarParaPasta(TPasta& origem, const std::vector<TEntrada*>& entradas,
                            const std::string& destino, Existente existente,
                            const ObservadorSaida& observador = {});

}  // namespace tessivar
