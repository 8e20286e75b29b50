#pragma once

// Fault injection over every write of an operation: the disk copies left by a write that fails,
// or by a power cut after a write or after a flush, for the test to judge.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "checker/Verificador.h"
#include "disk/DispositivoMemoria.h"
#include "pfs/particao/THDD.h"
#include "tests/apoio/Arvore.h"

namespace tessivar::teste {

using Estado = std::map<std::string, Arvore>;  // every partition's tree by its name
// An operation under test: whatever it returns (a bool, a Status) says whether it worked.
class Operacao {
  public:
    template <class F>
    Operacao(F f) : f_([f = std::move(f)](THDD& hdd) { return static_cast<bool>(f(hdd)); }) {}
    bool operator()(THDD& hdd) const { return f_(hdd); }

  private:
    std::function<bool(THDD&)> f_;
};

// Mounts every partition of the disk and reads all of it; a failure to do so is a failure.
testing::AssertionResult LerEstado(Dispositivo& d, Estado& estado);

// What the disk checker finds on the disk; its problems and warnings one a line (notes, about
// layouts the console reads but would not have made, left out).
RelatorioVerificacao Verificar(Dispositivo& d);
std::string Linhas(const RelatorioVerificacao& r);
// Every finding of the checker on the disk, warnings and notes too, one a line.
std::string Achados(Dispositivo& d);

enum class Modo { FalharGravacao, CortarAposGravacao, CortarAposDescarga };
const char* Nome(Modo m);

// A copy of `base` with `op` done on it; null (and a test failure) when the operation fails.
std::unique_ptr<DispositivoMemoria> Aplicado(const DispositivoMemoria& base, const Operacao& op);

// Runs `op` on a copy of `base` once to count its writes and flushes, then once for every write
// k (failing it, or losing every write after it) and every flush k (losing every write after
// it), each on a fresh copy; `julgar` gets the mode, k, whether the operation said it worked, and
// the copy as the cut left it.
void ParaCadaCorte(const DispositivoMemoria& base, const Operacao& op,
                   const std::function<void(Modo, uint64_t, bool, DispositivoMemoria&)>& julgar);

}  // namespace tessivar::teste
