#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tessivar {

// What kind of failure a Falha is, for callers that act on it (a cancelled copy is not shown as
// an error; a full partition ends a command that adds many files).
enum class Codigo {
    Geral,
    Cancelado,      // the user or a signal asked the operation to stop
    SemEspaco,      // the partition's free zones cannot hold what was asked
    NomeExistente,  // the folder (or the map) already has an entry of that name
};

// What failed and where, in the words shown to the user.
struct Falha {
    std::string texto;
    Codigo codigo = Codigo::Geral;
    // The sizes a failure names, for a front end that shows them its own way (Codigo::SemEspaco:
    // what was needed and what was free).
    uint64_t bytesNecessarios = 0;
    uint64_t bytesLivres = 0;
};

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

// Prefixes a failure with what was being done: "gravando o inode de /a: <motivo>".
inline Falha EmContexto(std::string contexto, const Falha& f) {
    Falha r = f;
    r.texto = contexto + ": " + f.texto;
    return r;
}

}  // namespace tessivar

// Returns the failure of a Resultado from the calling helper.
#define TS_PROPAGAR(expr)                                      \
    do {                                                       \
        if (auto ts_r_ = (expr); !ts_r_) return ts_r_.falha(); \
    } while (0)
