// The programs and modules that come beside the zumbly executable, in its own folder (found
// through /proc/self/exe, never through the working directory or an environment variable):
// the window program, which alone loads SDL; the clip module, which alone loads FFmpeg and
// which the window program loads beside its own start; and the web client module, which alone
// loads libcurl. A headless run or a save tool loads none, and starts in a few milliseconds.
#pragma once

#include <memory>
#include <string>

#include "platform/http.h"

// The file of this name in the executable's own folder; empty when that folder is unknown.
std::string BesideThisProgram(const std::string& name);

// Replaces this process by the window program, with the same arguments (the process, its
// number and its standard streams stay the same). Returns only when it cannot be started,
// with one line naming it in error.
void StartWindowProgram(char** argv, std::string& error);

// Where the clip module is: beside this program; empty when its folder is unknown.
std::string ClipModuleFile();

// A new web client from the web client module, loaded on first use; null, with one line
// naming the module in error, when it is missing or broken.
std::unique_ptr<Http> LoadWebClient(std::string& error);
