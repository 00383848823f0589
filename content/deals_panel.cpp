#include "content/areas.h"
#include "content/look.h"
#include "economy/deal_object.h"
#include "economy/deals_container.h"

using namespace look;

namespace {

constexpr Vec2 kRow{1000, 230};
constexpr float kListTop = 230;  // from the panel's top to the list
// kept free at the bottom for the panel bar and the ad banner under it
constexpr float kBarReserve = 200 + kBannerStrip;

// An offer row: the sponsor's logo in a soft ring of itself, the name and the price control on
// top, what the offer gives underneath. The list places it.
Prefab DealRowPrefab(const AreaContext& area) {
    const std::string sign = area.Text("deals.sign");
    return [sign](GameObject& made) {
        made.transform.size = kRow;
        auto& offer = made.AddComponent<DealObject>();
        offer.prefabParticle = BurstEffect(kGold, 36, 0.6f, 24);
        Image& card = Filled(made, "DealCard", kCentre, {0, 0}, kRow, kCard);
        card.cornerRadius = 28;
        card.raycastTarget = false;

        offer.mask =
            &Filled(made, "DealMask", {0, 0.5f}, {90, 0}, {150, 150}, Rgb(0xFFFFFF, 0.25f));
        offer.mask->raycastTarget = false;
        offer.logo = &Filled(made, "DealLogo", {0, 0.5f}, {90, 0}, {124, 124}, Rgb(0xFFFFFF));
        offer.logo->raycastTarget = false;

        // Wide enough for the longest sponsor, "Kawiarnia Brew & Bean", short of the button.
        offer.nameText = &Label(made, "DealNameText", {0, 0.5f}, {480, 50}, {560, 50}, "",
                                type::kLead, kInk, TextAlign::Left);
        offer.nameText->bold = true;
        offer.descriptionText = &Label(made, "DealDescriptionText", {0, 0.5f}, {560, -56},
                                       {720, 40}, "", type::kCaption, kMuted, TextAlign::Left);

        Image& button = Filled(made, "SignButton", {1, 0.5f}, {-140, 40}, {240, 104}, kGold);
        button.cornerRadius = 52;
        offer.b = &button.gameObject().AddComponent<Button>();
        offer.b->AddListener("DealObject.SignDeal", [&offer] { offer.SignDeal(); });
        GivePressPop(*offer.b);
        Label(button.gameObject(), "SignCaption", kTop, {0, -24}, {230, 30}, sign, type::kTag,
              kBackground)
            .bold = true;
        offer.costText = &Label(button.gameObject(), "DealCostText", {0.5f, 0}, {0, 34}, {230, 44},
                                "", type::kBody, kBackground);
        offer.costText->bold = true;
    };
}

}  // namespace

void BuildDealsPanel(const AreaContext& area) {
    const Vec2 screen = area.canvas.transform.size;
    const float height = screen.y - kTopBarHeight;
    Image& panel =
        Filled(area.canvas, "InboxCanvas", kBottom, {0, height / 2}, {screen.x, height}, kClear);
    GameObject& root = panel.gameObject();
    // Hidden until the panel bar opens it; the timer runs on meanwhile.
    root.AddComponent<PanelLayer>().shown = false;
    Label(root, "DealsTitle", kTop, {0, -70}, {960, 70}, area.Text("deals.title"), type::kTitle,
          kInk)
        .bold = true;
    Label(root, "DealsSubtitle", kTop, {0, -132}, {960, 40}, area.Text("deals.subtitle"),
          type::kCaption, kMuted);
    Text& countdown =
        Label(root, "DealsTimerText", kTop, {0, -186}, {960, 44}, "", type::kBody, kGold);
    countdown.gameObject().SetActive(false);

    // The list component comes before its content's layout, so a row added in a frame is in
    // its place when that frame is drawn.
    GameObject& holder = Area(root, "Deals", kTop, {0, 0}, {0, 0});
    auto& deals = holder.AddComponent<DealsContainer>();
    deals.deals = area.content.sponsors;
    deals.dealPrefab = DealRowPrefab(area);
    deals.timer = area.Texts("deals.timer");
    deals.timer_text = &countdown;

    const float viewHeight = height - kListTop - kBarReserve;
    GameObject& view =
        Area(root, "DealsScroll", kTop, {0, -kListTop - viewHeight / 2}, {screen.x, viewHeight});
    view.AddComponent<ScrollView>();
    GameObject& list = Area(view, "DealsContent", kTop, {0, 0}, {screen.x, 0});
    list.transform.pivot = {0.5f, 1};
    auto& layout = list.AddComponent<VerticalLayout>();
    layout.spacing = 24;
    layout.padding = 24;
    deals.Content = &list;
}
