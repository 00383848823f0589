// The zumbly executable run as a player starts it, for the window tests.
#pragma once

#include <string>
#include <vector>

// Runs zumbly with these arguments and this environment (on top of ours, less the names in
// unset); returns its exit code, with what it wrote to stderr (its output goes nowhere). The
// stderr file is kept in folder.
int RunZumbly(const std::vector<std::string>& args, const std::string& folder, std::string& errors,
              const std::vector<std::string>& unset = {});
