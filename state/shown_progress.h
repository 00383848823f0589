// How the game tells a player what a progress holds (a backup, an exported or pasted line) and
// when a backup was taken, in the words of the content's texts.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "state/progress_files.h"

// The text with each field ("{level}") replaced by its value wherever it stands.
std::string FillIn(std::string text,
                   std::initializer_list<std::pair<std::string_view, std::string>> fields);

// The format with {level}, {money} (with its "$") and {videos} filled in.
std::string ShownProgress(const ProgressSummary& summary, const std::string& format);

// A moment as the device's calendar and clock show it: "2027-01-01 18:05".
std::string ShownMoment(int64_t utcSeconds, std::chrono::seconds utcOffset);
