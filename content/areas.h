// The areas of the screen, each built in a file of its own (content/<area>.cpp).
#pragma once

#include "content/area.h"

// "AudioManager", the effects player, and "Soundtrack", the music player. After a scene
// reload the copies built here remove themselves and the first players carry on.
void BuildAudioPlayers(const AreaContext& area);
// The top bar: money, salary, the level badge with the progress bar, the stats row and the
// level-up bursts.
void BuildStatusLine(const AreaContext& area);
// The channel totals popup that the level badge opens.
void BuildTotalsPopup(const AreaContext& area);
// "GameManager", the central state, wired to the texts of the areas above.
void BuildGameManager(const AreaContext& area);
