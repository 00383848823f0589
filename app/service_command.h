// The script command `service NAME ok|fail`: what our own phone services answer from now on,
// so a script can play a failed sign-in or a score the leaderboard refuses.
//   service sign-in ok|fail   the next sign-ins succeed or fail
//   service scores ok|fail    the next score reports succeed or fail
#pragma once

#include <string>
#include <vector>

class Engine;

// Applies the command's words; the error, or empty when it was done.
std::string ControlService(Engine& engine, const std::vector<std::string>& words);
