#include "content/areas.h"
#include "content/look.h"
#include "economy/deals_container.h"
#include "platform/core/animation.h"
#include "shell/order_in_layer.h"
#include "shell/panel_handler.h"
#include "shell/panel_links.h"

using namespace look;

namespace {

constexpr float kButtonWidth = 216;

// The panels other than home sit on this, a shade lighter than the home feed.
const Color kPanelBackground = Rgb(0x15151F);

struct BarButton {
    const char* name;
    const char* icon;
    const char* caption;  // text key
    const char* animation;
};

// Left to right, by button number.
constexpr BarButton kButtons[PanelHandler::kButtons] = {
    {"HomeButton", "icon:home", "bar.home", "homeClick"},
    {"UpgradesButton", "icon:rocket", "bar.upgrades", "upgradesClick"},
    {"NewVidButton", "icon:plus", "bar.newVideo", "newVidClick"},
    {"DealsButton", "icon:envelope", "bar.deals", "dealsClick"},
    {"ProfileButton", "icon:user", "bar.profile", "infoClick"},
};

// One button: the ring and the icon in it, the caption under them and the press animation (a
// quick pop of the whole button).
void BarControl(const AreaContext& area, PanelHandler& bar, GameObject& row, int n) {
    const BarButton& spec = kButtons[n];
    const float x = (n - 2) * kButtonWidth;
    GameObject& button = Area(row, spec.name, kCentre, {x, 0}, {kButtonWidth, kBottomBarHeight});
    button.AddComponent<::Button>();
    auto& anim = button.AddComponent<Animator>();
    anim.AddState(spec.animation, {{0, Pose{}},
                                   {0.08f, Pose{{0, 8}, {1.15f, 1.15f}}, Ease::OutCubic},
                                   {0.26f, Pose{}, Ease::OutBack}});
    bar.anims[n] = &anim;

    // The new-video button stands out by its size.
    const float ringSize = n == 2 ? 124 : 96;
    Image& ring = Filled(button, spec.name + std::string("Circle"), kCentre, {0, 24},
                         {ringSize, ringSize}, kMuted);
    ring.sprite = "icon:circle-thin";
    ring.raycastTarget = false;
    bar.circles[n] = &ring;
    Image& icon = Filled(button, spec.name + std::string("Icon"), kCentre, {0, 24},
                         {ringSize * 0.5f, ringSize * 0.5f}, kMuted);
    icon.sprite = spec.icon;
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    bar.icons[n] = &icon;

    Text& caption = Label(button, spec.name + std::string("Caption"), kCentre, {0, -58},
                          {kButtonWidth, 36}, "", type::kCaption, kInk);
    bar.titles.push_back(&area.Translated(caption, spec.caption));
}

// The badge on a button's ring, at its top right: raised by the rows or offers it announces,
// hidden when its panel opens.
Image& Badge(PanelHandler& bar, int n, const char* name) {
    Image& badge = Filled(bar.circles[n]->gameObject(), name, {1, 1}, {-8, -8}, {40, 40}, kAccent);
    badge.cornerRadius = 20;
    badge.raycastTarget = false;
    badge.gameObject().SetActive(false);
    return badge;
}

void Wire(PanelHandler& bar, int n, std::string operation, void (PanelHandler::*click)()) {
    bar.anims[n]->gameObject().GetComponent<::Button>()->AddListener(
        std::move(operation), [&bar, click] { (bar.*click)(); });
}

}  // namespace

void BuildBottomBar(const AreaContext& area) {
    // The bar's background spans the screen's foot; the row of buttons on it is what shrinks and
    // lifts on a tall screen. The row hangs from a point 200 above the ad banner's strip, so the
    // layout can place it by that point; the background reaches down behind the banner.
    GameObject& dock =
        Area(area.canvas, "BottomDock", kBottom, {0, kBannerStrip + kBottomBarHeight}, {1080, 0});
    dock.AddComponent<orderInLayer>().order = 5;
    const float backHeight = kBottomBarHeight + kBannerStrip;
    Image& back =
        Filled(dock, "BottomBarBack", kCentre, {0, -backHeight / 2}, {1080, backHeight}, kBar);
    Filled(back.gameObject(), "BottomBarEdge", kTop, {0, -1}, {1080, 2}, kHairline).raycastTarget =
        false;

    GameObject& row =
        Area(dock, "BottomBar", kCentre, {0, -kBottomBarHeight}, {1080, kBottomBarHeight});
    row.transform.pivot = {0.5f, 0};

    GameObject& handler = area.scene.CreateObject("PanelHandler");
    auto& bar = handler.AddComponent<PanelHandler>();
    bar.cam = area.scene.FindComponent<Camera>();
    bar.Colors = {kBackground, kBar, kPanelBackground};
    bar.iconColor = {kAccent, kMuted};
    for (int n = 0; n < PanelHandler::kButtons; ++n)
        BarControl(area, bar, row, n);

    Wire(bar, 0, "PanelHandler.ClickHome", &PanelHandler::ClickHome);
    Wire(bar, 1, "PanelHandler.ClickUpgrades", &PanelHandler::ClickUpgrades);
    Wire(bar, 2, "PanelHandler.ClickNewVid", &PanelHandler::ClickNewVid);
    Wire(bar, 3, "PanelHandler.ClickDeals", &PanelHandler::ClickDeals);
    Wire(bar, 4, "PanelHandler.ClickInfo", &PanelHandler::ClickInfo);
    // The new-video button also opens the publishing screen, when the scene has one.
    Scene& scene = area.scene;
    bar.anims[2]->gameObject().GetComponent<::Button>()->AddListener(
        "VideoHandler.VideoIn", [&scene] {
            if (auto* screen = Live<PublishingScreen>(scene, "Vids")) screen->VideoIn();
        });

    // The panels, badges and profile objects the areas above built; an absent one is skipped.
    bar.VideoCanvas = area.Find<PanelLayer>("VideoCanvas");
    bar.UpgradesCanvas = area.Find<PanelLayer>("UpgradesCanvas");
    bar.InboxCanvas = area.Find<PanelLayer>("InboxCanvas");
    bar.YouCanvas = area.Find<PanelLayer>("YouCanvas");
    bar.GameCanvas = area.Find<PanelLayer>("GameCanvas");
    bar.UpgradesContent = area.scene.Find("UpgradesContent");
    // The upgrade rows find their badge by name; the deals list is handed its.
    Badge(bar, 1, "notification_upg");
    bar.Notification = &Badge(bar, 3, "DealsNotification");
    if (auto* deals = area.scene.FindComponent<DealsContainer>())
        deals->Notification = bar.Notification;
    bar.cYou = area.scene.Find("cYou");
    bar.cProfile = area.scene.Find("cProfile");
}
