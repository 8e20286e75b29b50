#pragma once

#include <string>

#include "cli/Comandos.h"

namespace tessivar::cli {

// check DISK [PART]: the disk checker's report, one problem a line and a summary; 0 when
// nothing was found, 1 when something was, 2 when the disk or the partition named does not exist.
// `json`: the report as one JSON document.
int CmdCheck(const std::string& disco, const std::string& particao, bool json);

}  // namespace tessivar::cli
