#pragma once

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tessivar {

// What kind of failure a Falha is: one enumeration for the whole core, so that callers act on it
// (a cancelled copy is not shown as an error; a full partition ends a command that adds many
// files; the command line picks its exit status) and a front end may word it its own way.
enum class Codigo {
    Geral,
    Cancelado,       // the user or a signal asked the operation to stop
    SemEspaco,       // the partition's free zones cannot hold what was asked
    NomeExistente,   // the folder (or the map) already has an entry of that name
    NomeInvalido,    // a name that cannot be stored or reached (empty, too long, "/", "." …)
    NaoEncontrado,   // no entry, folder or partition by that name
    Dispositivo,     // a transfer of the device (or a PC file) failed; `erro` holds the errno
    Danificado,      // what the disk holds breaks a rule (`regra` in the checker's terms)
    SomenteLeitura,  // the disk or the partition refuses changes
    SemPermissao,    // the disk needs the administrator's permission, which was not given
    Recusado,        // the operation is not allowed on that (the console's own partitions …)
    DiarioPendente,  // a write failed after a round's header may have reached the disk: the next
                     // mount completes the change
};

// What failed and where: the code, the arguments a front end needs to say it (the place and the
// sizes it names), the cause it came from, and the text the core gives it (Portuguese, as the
// front ends show it).
struct Falha {
    Falha() = default;
    Falha(std::string t, Codigo c = Codigo::Geral) : texto(std::move(t)), codigo(c) {}
    Falha(std::string t, Codigo c, uint64_t necessarios, uint64_t livres)
        : texto(std::move(t)), codigo(c), bytesNecessarios(necessarios), bytesLivres(livres) {}

    std::string texto;
    Codigo codigo = Codigo::Geral;
    // The sizes a failure names (Codigo::SemEspaco: what was needed and what was free).
    uint64_t bytesNecessarios = 0;
    uint64_t bytesLivres = 0;
    // The system's error number of a failed transfer (Codigo::Dispositivo); 0 when none.
    int erro = 0;
    // Where: the partition and the path in it, when the failure names them.
    std::string particao;
    std::string caminho;
    // The failure this one gives context to; null when it is the first.
    std::shared_ptr<const Falha> causa;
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
    r.causa = std::make_shared<const Falha>(f);
    return r;
}

// A failure of a call to the system on a PC file, with its error number; the errors that say
// more than "the call failed" keep their meaning in the code.
inline Falha FalhaDoSistema(std::string texto, int erro) {
    Codigo c = Codigo::Dispositivo;
    if (erro == ENOENT) c = Codigo::NaoEncontrado;
    if (erro == ENOSPC || erro == EFBIG || erro == EDQUOT) c = Codigo::SemEspaco;
    // A device that another program holds or the system has mounted refuses the open.
    if (erro == EACCES || erro == EPERM || erro == EBUSY) c = Codigo::Recusado;
    if (erro == EROFS) c = Codigo::SomenteLeitura;
    if (erro == EEXIST) c = Codigo::NomeExistente;
    Falha f(std::move(texto), c);
    f.erro = erro;
    return f;
}

// A failed write of a PC file (a copy out, an undo file): a full PC disk is a failed transfer,
// not a full partition; the other errors mean what they mean to FalhaDoSistema.
inline Falha FalhaNoArquivoPc(std::string texto, int erro) {
    Falha f = FalhaDoSistema(std::move(texto), erro);
    if (f.codigo == Codigo::SemEspaco) f.codigo = Codigo::Dispositivo;
    return f;
}

// A failed transfer of the disk's device: always Codigo::Dispositivo (an image on a full PC disk
// is not a full partition), with its error number.
inline Falha FalhaDeTransferencia(std::string texto, int erro) {
    Falha f(std::move(texto), Codigo::Dispositivo);
    f.erro = erro;
    return f;
}

// The failure that started a chain of contexts.
inline const Falha& Origem(const Falha& f) {
    return f.causa ? Origem(*f.causa) : f;
}

}  // namespace tessivar

// Returns the failure of a Resultado from the calling helper.
#define TS_PROPAGAR(expr)                                      \
    do {                                                       \
        if (auto ts_r_ = (expr); !ts_r_) return ts_r_.falha(); \
    } while (0)
