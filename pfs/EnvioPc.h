#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "pfs/TPasta.h"

namespace tessivar {

// What a front end hears while PC files are added: each file's name and the number of progress
// steps it will take (one per sector written) before it starts, each step, and its end.
struct ObservadorEnvio {
    std::function<void(const std::string& nome, uint64_t passos)> inicio;
    Progresso passo;
    std::function<void()> fim;
};

// Adds a PC file, or a PC folder with everything below it, to the folder, as `cp -r` would: a
// folder of the same name that exists already receives the content. Failures are reported;
// the others still go in. True when everything was added.
bool AdicionarDoPc(TPasta& pasta, const std::string& origem, Existente existente,
                   const ObservadorEnvio& observador = {});

}  // namespace tessivar
