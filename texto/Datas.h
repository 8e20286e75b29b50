#pragma once

#include <string>

#include "disk/PfsTime.h"

namespace tessivar {

// "dd/mm/yyyy hh:nn".
std::string TextoDataHora(DataHora d);

}  // namespace tessivar
