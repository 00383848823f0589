// The game-services project's identifiers that the game uses: the leaderboard the follower
// count is posted to. A value of the build's configuration ("leaderboardId" in config.json).
#pragma once

#include <string>

struct GPGSIds {
    std::string leaderboard_for_you_page;
};
