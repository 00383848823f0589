// The areas of the screen, each built in a file of its own (content/<area>.cpp).
#pragma once

#include "content/area.h"

// The top bar: money, salary, the level badge with the progress bar, the stats row and the
// level-up bursts.
void BuildStatusLine(const AreaContext& area);
// The channel totals popup that the level badge opens.
void BuildTotalsPopup(const AreaContext& area);
// "GameManager", the central state, wired to the texts of the areas above.
void BuildGameManager(const AreaContext& area);
// The bottom bar "PanelHandler": five buttons that switch the panels. It takes the panel layers
// and badges the areas above built.
void BuildBottomBar(const AreaContext& area);
// The settings popup and the gear in the top bar that opens it.
void BuildSettingsPopup(const AreaContext& area);
// The information panel behind the "i" of the stats row.
void BuildInfoPanels(const AreaContext& area);
// "TopHandler": fits the bars to a tall screen and sets the top bar's captions. It comes last,
// as it places what every other area built.
void BuildScreenLayout(const AreaContext& area);
