// `zumbly save` for the player's whole progress (preferences and videos) in a data folder:
//   backups                  the backups kept, newest first, with time, level, money, videos
//   restore N                put backup N of that list back (the current progress kept first)
//   export                   the progress as one line of text, to paste anywhere
//   import FILE|-            what a progress line would load; with --yes, load it (the current
//                            progress kept as a backup first)
// Each takes --data-dir DIR (default: the player's own folder).
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Whether args (the words after `zumbly save`) are one of these commands.
bool IsProgressCommand(const std::vector<std::string>& args);

// Returns 0 on success, 1 when the progress or the line cannot be read or written, 64 (kExitUsage)
// on bad usage, and the game's own code for a folder in use (kExitFolderInUse) when a restore or an
// import would write a folder a game is playing on; errors go to err as one line.
int RunProgressTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);
