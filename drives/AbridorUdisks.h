#pragma once

#include "disk/AbridorBloco.h"

namespace tessivar {

// Opens a block device the user may not open through udisks2's OpenDevice: polkit decides
// (org.freedesktop.udisks2.open-device, or open-device-system for a disk udisks2 counts as the
// system's), and on a desktop its agent asks for the administrator's password where the rules
// say so. Where udisks2 is not there the refusal says the disk needs the administrator.
class AbridorUdisks final : public AbridorBloco {
  public:
    Resultado<int> AbrirBloco(const std::string& caminho, Acesso acesso) override;
};

}  // namespace tessivar
