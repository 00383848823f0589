// A part of the scene dump beside the objects, under a top-level name: what a headless recorder
// saw the game ask of a device that has none here (the addresses it opened, and so on), or what
// content shows of the game itself (its state).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class Component;

struct DumpSection {
    std::string name;
    std::function<nlohmann::json()> produce;  // called at every dump
    // For a section that shows a component: the component as it is now, or null while the
    // scene has none (the section is then left out). The dump shows its public fields beside
    // what produce adds, and a script's `set FIELD` without a path sets them.
    std::function<Component*()> component = {};
};
