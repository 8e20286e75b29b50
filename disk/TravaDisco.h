#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/Resultado.h"

namespace tessivar {

enum class TipoTrava { Exclusiva, Compartilhada };

// The locks that give a disk one writer, whatever path it was opened by. A path is locked with
// flock; a loop device is the disk of the file behind it, so that file is locked too (found
// through sysfs and checked by its device and inode numbers), and so is the file behind a
// partition of a loop device. A block device is opened exclusively by its opener, which the
// kernel refuses while the whole disk or any of its partitions is held so or mounted. An image file
// is refused in the same way while a loop device it backs is mounted or held.
class TravaDisco {
  public:
    TravaDisco() = default;
    TravaDisco(TravaDisco&& outra) noexcept : fds_(std::move(outra.fds_)) { outra.fds_.clear(); }
    TravaDisco& operator=(TravaDisco&& outra) noexcept;
    TravaDisco(const TravaDisco&) = delete;
    TravaDisco& operator=(const TravaDisco&) = delete;
    ~TravaDisco();

    // Locks the disk that `fd`, opened from `caminho`, reaches. The descriptor stays the
    // caller's; the lock lasts as long as it and this object are open.
    static Resultado<TravaDisco> Travar(int fd, const std::string& caminho, TipoTrava tipo);

  private:
    // `origem` is the loop device the file `fd` was reached through (0 for none): it is the
    // caller's already.
    Status Prender(int fd, const std::string& caminho, TipoTrava tipo, int nivel, uint64_t origem = 0);
    // The other loop devices that the image file `fd` backs.
    Status PrenderLoops(int fd, const std::string& caminho, TipoTrava tipo, uint64_t origem);
    void Soltar();

    std::vector<int> fds_;  // descriptors opened only to hold a lock
    bool ocupado_ = false;  // the refusal came from another holder
};

}  // namespace tessivar
