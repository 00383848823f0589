// `zumbly save`: a maintainer's look into save files.
//   dump FILE            the videos of a save, as JSON
//   dump --records FILE  the records of any MS-NRBF stream, as JSON
//   check FILE           whether the file reads as a list of videos, and if not, why and where
#pragma once

#include <ostream>
#include <string>
#include <vector>

// args are the words after `zumbly save`. Returns 0 on success, 1 when the file cannot be read
// or is not what was asked for, 64 (kExitUsage) on bad usage; errors go to err as one line.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
