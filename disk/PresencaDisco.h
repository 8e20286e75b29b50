#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessivar {

// Whether an open block device is still there, from sysfs: the window checks it when drives
// come and go, and now and then, since a loop device detached while it is open says nothing.
class PresencaDisco {
  public:
    // What to follow of the block device at `caminho`, as it is now; nothing for an image file.
    static std::optional<PresencaDisco> De(const std::string& caminho, const std::string& sys = "/sys");
    // Whether it went away since: unplugged, its medium taken out, or a loop device detached (the
    // kernel keeps a detached loop device until its last user closes it, and shows the detach
    // only by turning on its autoclear flag).
    bool Saiu() const;

  private:
    PresencaDisco(std::string pasta, bool autoclear) : pasta_(std::move(pasta)), autoclear_(autoclear) {}

    std::string pasta_;  // the device's folder in sysfs, by its number
    bool autoclear_;     // the loop device's flag when it was opened
};

}  // namespace tessivar
