// The areas of the screen, each built in a file of its own (content/<area>.cpp).
#pragma once

#include "content/area.h"

// "AudioManager", the effects player, and "Soundtrack", the music player. After a scene
// reload the copies built here remove themselves and the first players carry on.
void BuildAudioPlayers(const AreaContext& area);
// The home panel "VideoCanvas": the feed of video cards.
void BuildFeed(const AreaContext& area);
// The top bar: money, salary, the level badge with the progress bar, the stats row and the
// level-up bursts.
void BuildStatusLine(const AreaContext& area);
// The channel totals popup that the level badge opens.
void BuildTotalsPopup(const AreaContext& area);
// The earnings for the time away: its popup, and the component that asks the world time.
void BuildOfflinePopup(const AreaContext& area);
// The comments panel under a video: its title, countdown and the holder of every card's rows.
void BuildCommentsPanel(const AreaContext& area);
// The eCPM booster's bar on the eCPM card of the top bar, and its sparks.
void BuildBooster(const AreaContext& area);
// Flying bonuses over the screen and the bonus popup.
void BuildBonuses(const AreaContext& area);
// The upgrades panel: a row per upgrade of the catalogue.
void BuildUpgradesPanel(const AreaContext& area);
// The deals panel "InboxCanvas": the sponsor offers, and their timer.
void BuildDealsPanel(const AreaContext& area);
// "GameManager", the central state, wired to the texts of the areas above.
void BuildGameManager(const AreaContext& area);
// The publishing screen "Vids"; it starts after "GameManager", so its price counts the loaded
// videos.
void BuildPublishScreen(const AreaContext& area);
// The revenue button in the top bar and the revenue popup; it wires "GameManager".
void BuildRevenue(const AreaContext& area);
// "AdManager": the banner and the rewarded videos that pay the offline, revenue and bonus
// popups and the upgrade rows. It takes the popups the areas above built.
void BuildAds(const AreaContext& area);
// The profile page "YouCanvas", the edit-profile page and the field editor ("cProfile"); the
// name and biography texts go on "GameManager", and the bar below takes the page's layer.
void BuildProfile(const AreaContext& area);
// The bottom bar "PanelHandler": five buttons that switch the panels, with the upgrades and
// deals badges on theirs. It takes the panel layers the areas above built.
void BuildBottomBar(const AreaContext& area);
// The settings popup and the gear in the top bar that opens it.
void BuildStatisticsPopup(const AreaContext& area);
void BuildSettingsPopup(const AreaContext& area);
// The information panel behind the "i" of the stats row.
void BuildInfoPanels(const AreaContext& area);
// The first-run guide "tutorial": the language choice and the numbered pop-ups over every panel.
// It takes the publishing screen and its opening button, whose presses move it on.
void BuildTutorial(const AreaContext& area);
// The phone services: the leaderboard button of the top bar and its controller, the reminders
// on "GameManager" and the share button the video cards use.
void BuildServices(const AreaContext& area);
// The privacy consent "PrivacyPolicyUI", the maker's other games "SocialHandler" and the
// no-connection warning of the connectivity check "InternetConnection".
void BuildPrivacyPopups(const AreaContext& area);
// "Celebration": the banner with confetti and a counting figure after a purchase, a level-up
// and a signed deal.
void BuildCelebration(const AreaContext& area);
// "TopHandler": fits the bars to a tall screen and sets the top bar's captions. It comes last,
// as it places what every other area built.
void BuildScreenLayout(const AreaContext& area);
// "KeyboardControls": the window's keys, played as taps and swipes on the controls above.
void BuildKeyboard(const AreaContext& area);
