#pragma once

#include <optional>
#include <string>

#include "cli/RelatorCli.h"
#include "disk/Acesso.h"

namespace tessivar::cli {

// The path of the disk a command names, by its path or by the serial number of a drive of the
// PC. A change of the PC's system disk needs a second Yes on the terminal, which --yes does not
// give. Nothing, after the failure was reported, when the disk is not there or not confirmed.
std::optional<std::string> DiscoDoComando(const std::string& texto, Acesso acesso, RelatorCli& relator);

}  // namespace tessivar::cli
