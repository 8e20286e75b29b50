#pragma once

#include <unistd.h>

#include <utility>

namespace tessivar {

// A file descriptor owned by one object: closed when the object goes.
class Descritor {
  public:
    Descritor() = default;
    explicit Descritor(int fd) : fd_(fd) {}
    Descritor(Descritor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Descritor& operator=(Descritor&& o) noexcept {
        if (this != &o) {
            Fechar();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    ~Descritor() { Fechar(); }

    int fd() const { return fd_; }
    bool Aberto() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Soltar() { return std::exchange(fd_, -1); }

  private:
    void Fechar() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

}  // namespace tessivar
