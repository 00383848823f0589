// Reads what a window run drew (the "drawn" section of a script's dump) and names every label
// a player could not read whole: one wider than its own box or taller than it by more than a
// line's leading, one that runs off the screen, and two that overlap with nothing opaque drawn
// between them to hide the first. Labels inside a scroll view or a mask are judged by the part
// that shows; one that shows nothing is left out.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One line per fault, naming the labels by their object's path and their text.
std::vector<std::string> LayoutFaults(const nlohmann::json& dump);
