#include "content/areas.h"
#include "content/look.h"
#include "content/ui_builders.h"
#include "platform/local/service_texts.h"
#include "services/notification_manager.h"
#include "services/play_games_controller.h"
#include "services/share_button.h"

namespace {

// The reminder texts: "reminder.N.title" and "reminder.N.body", from 1 while they last.
std::vector<Notification> Reminders(const AreaContext& area) {
    std::vector<Notification> pool;
    for (int n = 1;; ++n) {
        const std::string key = "reminder." + std::to_string(n);
        if (!area.content.texts.contains(key + ".title")) break;
        pool.push_back({area.Texts(key + ".title"), area.Texts(key + ".body")});
    }
    return pool;
}

// The words of our own phone services' screens, from the "services." texts, in the player's
// language of this build of the scene.
void ServiceWords(const AreaContext& area) {
    auto& words = area.scene.CreateObject("ServiceTexts").AddComponent<ServiceTexts>();
    constexpr std::string_view kPrefix = "services.";
    for (const auto& [key, texts] : area.content.texts)
        if (key.starts_with(kPrefix)) words.texts[key.substr(kPrefix.size())] = area.Text(key);
}

}  // namespace

void BuildServices(const AreaContext& area) {
    ServiceWords(area);
    if (GameObject* manager = area.scene.Find("GameManager"))
        manager->AddComponent<NotificationManager>().notifications = Reminders(area);
    area.scene.CreateObject("ShareButton").AddComponent<ShareButton>();

    auto& games =
        area.scene.CreateObject("PlayGamesController").AddComponent<PlayGamesController>();
    games.ids.leaderboard_for_you_page = area.content.ConfigText("leaderboardId", "");

    // The trophy at the right of the followers line opens the leaderboard; the layout keeps it
    // at the right edge on every screen. Its pressable area is larger than the picture.
    GameObject* top = area.scene.Find("TopBar");
    if (!top) return;
    Image& trophy = Filled(*top, "bLeaderboard", look::kTop, {440, -218}, {52, 52}, look::kTeal);
    trophy.sprite = "icon:trophy";
    trophy.preserveAspect = true;
    PressArea(*top, "bLeaderboard_click", trophy, {110, 84},
              "PlayGamesController.ShowLeaderboardUI", [&games] { games.ShowLeaderboardUI(); });
}
