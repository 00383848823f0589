// The game's music tracks and its generated effects, written as scores for the synthesizer.
#pragma once

#include <optional>
#include <string>

#include "synth.h"

namespace pieces {

// The named piece, rendered and finished; nothing when there is no piece of that name.
std::optional<synth::Buffer> Render(const std::string& name);

// Every piece's name, for the maker's usage line.
const char* Names();

}  // namespace pieces
