// A player's whole progress as one line of text that can be pasted into a message and back:
//   ZUMBLY1.<crc>.<size>.<data>
// "1" is the line's format, crc the CRC-32 (eight hex digits) and size the length of the
// packed files before compression, and data those bytes compressed with zlib, in base64 with
// URL-safe letters. A line cut short, altered or made by a newer game is refused with a reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/progress_files.h"

inline constexpr int kProgressLineFormat = 1;
// Far above any player's progress; a line claiming more is refused before memory is taken.
inline constexpr size_t kMaxProgressBytes = size_t{256} << 20;

std::string ExportProgressLine(const ProgressFiles& progress);

// The files a line holds, or nothing with why saying what is wrong with it. Spaces and line
// breaks around and inside the line, which messages add, are passed over. Whether the files
// read cleanly is for the caller to check (Summarise).
std::optional<ProgressFiles> ImportProgressLine(std::string_view line, std::string& why);
