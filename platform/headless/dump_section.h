// A part of the scene dump that a headless recorder adds: what the game asked of a device that
// has none here (the addresses it opened, and so on), under a top-level name.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

struct DumpSection {
    std::string name;
    std::function<nlohmann::json()> produce;  // called at every dump
};
