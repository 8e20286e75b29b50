#pragma once

#include <string>

#include "disk/Acesso.h"
#include "disk/Resultado.h"

namespace tessivar {

// A service of the system that opens, on the user's behalf, a block device the user may not
// open: it asks whether the user is allowed (which may ask for the administrator's password)
// and hands back a descriptor. A front end installs one at start; the core asks it only after
// its own open() was refused for lack of permission.
class AbridorBloco {
  public:
    virtual ~AbridorBloco() = default;
    // A descriptor of the block device at `caminho`, opened for `acesso` and exclusively (refused
    // while the system has it mounted), owned by the caller; a failure says why not
    // (Codigo::SemPermissao when the permission was refused, Codigo::Cancelado when the user
    // dismissed the question).
    virtual Resultado<int> AbrirBloco(const std::string& caminho, Acesso acesso) = 0;
};

// The service the core asks; null when none is installed. The object stays the caller's.
AbridorBloco* AbridorInstalado();
void InstalarAbridor(AbridorBloco* abridor);

}  // namespace tessivar
