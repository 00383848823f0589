/*
 * Awake picks one of two column sets from the screen's shape and applies it to the bars and
 * buttons; Start then writes the labels. Objects the scene leaves unset are skipped one by one, so
 * a missing button does not stop the others from being placed.
 */
#include "shell/top_handler.h"

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "state/language.h"

namespace {

// Where the two columns of the layout put things.
struct Column {
    float barScale;
    float ecpmX;
    float revenueX;
    float leaderboardX;
};

// Values in the order of Column's fields: bar scale, then the x of the three buttons.
constexpr Column kNormal{1, -385, -385, 440};
constexpr Column kTall{0.85f, -309, -309, 375.5f};
constexpr float kTallBottomY = -180;

void Scale(GameObject* object, float scale) {
    if (object) object->transform.scale = {scale, scale, scale};
}

// The button moves to x, keeping its y, at depth 0; its companion goes exactly where it stands.
void Place(GameObject* button, GameObject* companion, float x) {
    if (!button) return;
    // The companion copies the finished position, its y and depth included, so the button has to
    // move first.
    button->transform.position = {x, button->transform.position.y, 0};
    if (companion) companion->transform.position = button->transform.position;
}

}  // namespace

void TopHandler::Awake() {
    CheckResolution();
}

void TopHandler::Start() {
    SetLanguage();
}

void TopHandler::CheckResolution() {
    const Screen& screen = platform().screen;
    // Height over width: 2400 by 1080 gives about 2.22, the tall layout, and 1920 by 1080 about
    // 1.78, the normal one. A width of zero gives 0 and so the normal layout too.
    const float ratio = screen.width() > 0 ? static_cast<float>(screen.height()) /
                                                 static_cast<float>(screen.width())
                                           : 0;
    // A ratio of exactly 2 keeps the normal layout.
    const bool tall = ratio > 2;
    const Column& column = tall ? kTall : kNormal;
    Scale(topPanel, column.barScale);
    Scale(bottomPanel, column.barScale);
    // The normal layout leaves the bottom bar where the scene put it.
    if (tall && bottomPanel)
        bottomPanel->transform.position = {bottomPanel->transform.position.x, kTallBottomY, 0};
    Place(bECPM, bECPM_click, column.ecpmX);
    Place(bRevenue, bRevenue_click, column.revenueX);
    Place(bLeaderboard, bLeaderboard_click, column.leaderboardX);
}

void TopHandler::SetLanguage() {
    const int language = Language(platform().prefs);
    if (Revenue_text) Revenue_text->text = InLanguage(Revenue_s, language);
    if (Level_text) Level_text->text = InLanguage(Level_s, language);
}
