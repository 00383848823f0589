// What the scene dump shows of the game beside its objects: the game state, under "SaveScript",
// with its public fields and every video. A script's `set FIELD` without a path sets the
// state's fields.
#pragma once

#include <vector>

#include "platform/base/dump_section.h"

class Scene;

std::vector<DumpSection> GameDumpSections(const Scene& scene);
