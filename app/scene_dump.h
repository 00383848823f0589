// The scene as JSON: every object with its path, name, flags, components and looks, the game
// state's public fields with every video, the preference store, the log and the addresses
// opened. Tests and scripts read it with any JSON tool.
#pragma once

#include <nlohmann/json.hpp>

class Engine;
class RecordingBrowser;

nlohmann::json DumpScene(Engine& engine, const RecordingBrowser* browser);
