// The scene as JSON: every object with its path, name, flags, looks and each component's kind
// with its public fields; the game state's public fields with every video, the preference
// store, the log, and the sections the backend's recorders add (the addresses opened, ...).
// Tests and scripts read it with any JSON tool; a script's expect reads the same entries.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/base/dump_section.h"

class Engine;
class GameObject;

nlohmann::json DumpScene(Engine& engine, const std::vector<DumpSection>& sections = {});

// One object's entry in the dump's "objects".
nlohmann::json DumpObject(const GameObject& object);

// The JSON as text, two spaces an indent. Text that is not UTF-8 is written with a
// replacement character rather than failing.
std::string DumpText(const nlohmann::json& json);
