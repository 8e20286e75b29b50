#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "disk/Falha.h"

namespace tessivar {

// The outcome of a helper below the top-level operations: a value, or the failure with its
// context. The top-level operations report the failure once and return false.
template <class T>
class [[nodiscard]] Resultado {
  public:
    Resultado(T valor) : v_(std::move(valor)) {}
    Resultado(Falha f) : v_(std::move(f)) {}

    explicit operator bool() const { return v_.index() == 0; }
    T& operator*() { return std::get<0>(v_); }
    const T& operator*() const { return std::get<0>(v_); }
    T* operator->() { return &std::get<0>(v_); }
    const T* operator->() const { return &std::get<0>(v_); }
    const Falha& falha() const { return std::get<1>(v_); }

  private:
    std::variant<T, Falha> v_;
};

template <>
class [[nodiscard]] Resultado<void> {
  public:
    Resultado() = default;
    Resultado(Falha f) : f_(std::move(f)) {}

    explicit operator bool() const { return !f_; }
    const Falha& falha() const { return *f_; }

  private:
    std::optional<Falha> f_;
};

using Status = Resultado<void>;
inline Status Ok() {
    return {};
}

}  // namespace tessivar

// Returns the failure of a Resultado from the calling helper.
#define TS_PROPAGAR(expr)                                      \
    do {                                                       \
        if (auto ts_r_ = (expr); !ts_r_) return ts_r_.falha(); \
    } while (0)
