// The areas of the screen, each built in a file of its own (content/<area>.cpp).
#pragma once

#include "content/area.h"

// The home panel: the feed of video cards and the button that opens the publishing screen.
void BuildFeed(const AreaContext& area);
// The top bar: money, salary, the level badge with the progress bar, the stats row and the
// level-up bursts.
void BuildStatusLine(const AreaContext& area);
// The channel totals popup that the level badge opens.
void BuildTotalsPopup(const AreaContext& area);
// The upgrades panel: a row per upgrade of the catalogue, and the upgrades badge.
void BuildUpgradesPanel(const AreaContext& area);
// The deals panel "InboxCanvas": the sponsor offers, their timer, and the deals badge.
void BuildDealsPanel(const AreaContext& area);
// "GameManager", the central state, wired to the texts of the areas above.
void BuildGameManager(const AreaContext& area);
// The publishing screen "Vids"; it starts after "GameManager", so its price counts the loaded
// videos.
void BuildPublishScreen(const AreaContext& area);
