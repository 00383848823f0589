// Which clip addresses the game plays: local file paths only. A clip address can come from
// outside (a save, a catalogue, a script), and FFmpeg would otherwise read a network address,
// a device or one of its own protocols ("concat:", "pipe:", ...) just as readily as a file.
#pragma once

#include <string>
#include <string_view>

// Why this address is not a local file path the game plays, or empty when it is one.
std::string ClipAddressProblem(std::string_view address);

// The name to hand FFmpeg for a checked path: the file protocol spelled out, so that nothing
// in the path itself can pick another one.
std::string FfmpegFileName(std::string_view path);
