#pragma once

#include <utility>
#include <variant>

#include "disk/Resultado.h"

namespace tessivar::montagem {

// The error number a program gets for a failure of the core: one table for every operation of the
// mount.
int ErroDe(const Falha& f);

// An error number the mount answers (positive, as errno).
struct Erro {
    int numero;
};

// The answer of an operation of the mount: a value, or the error number the caller gets.
template <class T>
class [[nodiscard]] Resposta {
  public:
    Resposta(T valor) : v_(std::move(valor)) {}
    Resposta(Erro e) : v_(e) {}
    Resposta(const Falha& f) : v_(Erro{ErroDe(f)}) {}

    explicit operator bool() const { return v_.index() == 0; }
    T& operator*() { return std::get<0>(v_); }
    T* operator->() { return &std::get<0>(v_); }
    int erro() const { return v_.index() == 0 ? 0 : std::get<1>(v_).numero; }

  private:
    std::variant<T, Erro> v_;
};

}  // namespace tessivar::montagem
