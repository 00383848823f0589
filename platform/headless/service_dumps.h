// What the phone services were asked in a headless run, as sections of the scene dump: the
// scores posted to the leaderboard, the notifications pending and delivered, the shares made.
#pragma once

#include <nlohmann/json.hpp>

class LocalGameServices;
class LocalNotifications;
class LocalShareSheet;

nlohmann::json LeaderboardJson(const LocalGameServices& services);
nlohmann::json NotificationsJson(const LocalNotifications& notifications);
nlohmann::json SharesJson(const LocalShareSheet& share);
