#pragma once

#include <memory>

namespace tessivar {

// Follows the plugging and unplugging of drives: a descriptor to wait on (the window puts a
// socket notifier on it) and what to do when it is readable. udisks2's signals where it runs,
// else the kernel's device events.
class VigiaDiscos {
  public:
    // Null when neither can be followed.
    static std::unique_ptr<VigiaDiscos> Criar();
    virtual ~VigiaDiscos() = default;

    virtual int Descritor() const = 0;
    // Takes what arrived without waiting; true when the drives may have changed.
    virtual bool Processar() = 0;
    // False once the source is gone (udisks2 or the bus stopped): make another.
    virtual bool Ativo() const = 0;
};

}  // namespace tessivar
