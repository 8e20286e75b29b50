/*
 * Turns SIGINT or SIGTERM into an interruption request on the registered disk and keeps the
 * signal's number for the exit status.
 */
#include "cli/Sinais.h"

#include <csignal>

#include "pfs/particao/THDD.h"

namespace tessivar::cli {

namespace {

THDD* disco = nullptr;
volatile std::sig_atomic_t sinal = 0;

extern "C" void AoReceber(int numero) {
    sinal = numero;
    if (disco) disco->PedirInterrupcao();
}

}  // namespace

void InterromperComSinais(THDD& hdd) {
    // Set before the handlers are installed, so the first signal already finds the disk.
    disco = &hdd;
    struct sigaction acao {};
    acao.sa_handler = AoReceber;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESETHAND;  // a second signal takes its default action
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
}

int SinalRecebido() {
    return sinal;
}

int StatusDoSinal() {
    return 128 + sinal;
}

}  // namespace tessivar::cli
