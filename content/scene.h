// The game's scene, built from the content data: every object, its registered name, its
// place on the canvas and its wiring.
#pragma once

#include "content/content_data.h"
#include "platform/core/scene.h"

void BuildGameScene(Scene& scene, const ContentData& content);
