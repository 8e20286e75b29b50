#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pfs/particao/TPasta.h"

namespace tessivar {

// What a front end hears while PC files are added: each file's name and the number of progress
// steps it will take (one per sector written) before it starts, each step, and its end; and,
// when a file's name is taken in its folder, the question of what to do (when not given, the
// `existente` of the call is the answer).
struct ObservadorEnvio {
    std::function<void(const std::string& nome, uint64_t passos)> inicio;
    Progresso passo;
    std::function<void()> fim;
    std::function<Existente(const std::string& caminhoNoDisco, const std::string& origem)> conflito;
};

// How an add of PC files and folders went.
struct ResumoEnvio {
    uint64_t adicionados = 0;     // files and links added
    uint64_t pastas = 0;          // folders made
    uint64_t pulados = 0;         // not added by the caller's choice, or not a file, folder or link
    uint64_t falhas = 0;          // files that failed (each reported)
    uint64_t naoAdicionados = 0;  // files never tried: the add stopped before them
    bool semEspaco = false;       // stopped: the partition is full
    bool cancelado = false;       // stopped: an interruption was asked for
    bool Ok() const { return falhas == 0 && naoAdicionados == 0 && !semEspaco && !cancelado; }
    // The add as one outcome (each failure in it was reported already), naming how many files were
    // not added: of class Cancelado when it was interrupted, SemEspaco when the partition filled.
    Status Situacao() const;
};

// Adds PC files and PC folders with everything below them to the folder, as `cp -r` would: a
// folder of the same name that exists already receives the content; symbolic links are stored as
// links, never followed; other special files are skipped with a message. Failures are reported
// (each naming its file) and the others still go in; after the first file that does not fit the
// add stops and says how many were not added. Many files share each round of the partition's
// log: a round is written whenever the next file would not fit in it, so a cut leaves every file
// either absent or complete.
ResumoEnvio AdicionarDoPc(TPasta& pasta, const std::vector<std::string>& origens, Existente existente,
                          const ObservadorEnvio& observador = {});
// The same for one PC file or folder; a failure (not reported again) unless everything was added.
Status AdicionarDoPc(TPasta& pasta, const std::string& origem, Existente existente,
                     const ObservadorEnvio& observador = {});

}  // namespace tessivar
