#pragma once

#include <string>
#include <vector>

#include "disk/DiscoApa.h"

namespace tessivar {

// The line of a drive in the drive list: "HDD 0 - (75GB)".
std::string LinhaDoDisco(const DiscoListado& d);
// The drive list's lines, one per drive of the PC.
void ListarDiscos(std::vector<std::string>& linhas);

}  // namespace tessivar
