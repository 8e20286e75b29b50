#pragma once

#include <string>

#include "cli/Comandos.h"

namespace tessivar::cli {

// check DISK [PART] [--repair [--undo FILE]]: the disk checker's report, one problem a line and a
// summary; 0 when nothing was found, 1 when something was, 3 when the disk or the partition named
// does not exist. With a repair: the report, then a line for each repair and for each problem
// left, the undo file, and the summary of the check made after it; 0 when nothing is left.
// `json`: all of it as one JSON document.
int CmdCheck(const std::string& disco, const std::string& particao, bool reparar, const std::string& desfazer,
             bool json);

// undo DISK FILE: writes back the sectors an undo file saved; refused for a file made for another
// disk or a disk changed since.
int CmdUndo(const std::string& disco, const std::string& arquivo);

}  // namespace tessivar::cli
