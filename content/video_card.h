// The video card template: the clip filling the card, the heart, comment and share buttons with
// their counts and the views down the right side, the avatar, "@" name, description and clip
// credits at the bottom. The feed makes one copy per video.
#pragma once

#include "content/area.h"

// The card template, with the texts and looks it needs taken from the area now (the copies
// are made long after the scene is built).
Prefab VideoCardPrefab(const AreaContext& area);
