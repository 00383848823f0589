// The bottom bar, registered as "PanelHandler": five buttons that switch between the game's
// panels (home with the feed, upgrades, deals kept on the inbox layer, the new-video button and
// the player's profile). Opening a panel shows its layer and hides the others, sets the colour
// behind the panels, colours the pressed button, plays its animation and clears its badge. The
// open panel is kept in `p`, which the publishing screen and the upgrade rows read.
//
// A hidden layer is neither drawn nor tapped, but the objects on it stay active, so the upgrade
// rows and the deals keep their timers while another panel is open. A layer, badge or row that
// is not in the scene is skipped.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"
#include "shell/panel_navigation.h"

class Animator;
class Camera;
class Image;
class PanelLayer;
class mText;

class PanelHandler : public Component, public PanelNavigation {
public:
    // The open panel.
    enum panel : int { home = 0, upgrades = 1, inbox = 2, you = 3 };
    // Button numbers, for icons, circles and anims.
    static constexpr int kButtons = 5;

    std::string_view Kind() const override { return "PanelHandler"; }
    std::vector<Field> PublicFields() override;

    // Finds the upgrades badge and shows the captions in the player's language. The profile
    // opens the home panel once the game has loaded, so the game starts with the bar coloured
    // for it.
    void Start() override;

    // The five buttons, left to right.
    void ClickHome();
    void ClickUpgrades();
    // Plays the button's animation and nothing else: the publishing screen opens by itself.
    void ClickNewVid();
    void ClickDeals();
    // Opens the profile; also the user name on a video card.
    void ClickInfo() override;
    // The open panel as its number (0 home).
    int OpenPanel() const override { return p; }

    // ---- public fields ----
    panel p = home;
    Camera* cam = nullptr;
    // Behind the panels: entry 0 for home, entry 2 for the three others.
    std::array<Color, 3> Colors{};
    // The scrolling holder of the upgrade rows, placed at (0, -100 x UpgradesCount) on opening.
    GameObject* UpgradesContent = nullptr;
    int UpgradesCount = 0;
    PanelLayer* YouCanvas = nullptr;
    // A further layer the profile editor switches; the bar leaves it alone.
    PanelLayer* GameCanvas = nullptr;
    // The deals button's badge.
    Image* Notification = nullptr;
    // The upgrades button's badge, "notification_upg", found at start.
    Image* Notification2 = nullptr;

    // ---- set in the scene ----
    PanelLayer* VideoCanvas = nullptr;
    PanelLayer* UpgradesCanvas = nullptr;
    PanelLayer* InboxCanvas = nullptr;
    std::vector<mText*> titles;
    // Entry 0: the pressed button's icon and circle; entry 1: the others'.
    std::array<Color, 2> iconColor{};
    std::array<Image*, kButtons> icons{};
    std::array<Image*, kButtons> circles{};
    std::array<Animator*, kButtons> anims{};
    // Active only while the profile is open.
    GameObject* cYou = nullptr;
    GameObject* cProfile = nullptr;

private:
    // Colours the bar for button n.
    void ClickIcon(int n);
    // Every upgrade row shows (true) or hides its parts.
    void TurnOffUpgrades(bool state);
    // Shows one of the four panel layers and hides the other three.
    void ShowOnly(const PanelLayer* shown);
    void SetProfileObjects(bool active);
    void Play(int button, std::string_view state);
    void SetBackground(int entry);
};
