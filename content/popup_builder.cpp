/*
 * Assembles the common parts of popups: a shade over the whole canvas with a card on it, and the
 * pills and coins that go on such a card. BuildPopup comes first, since the other builders need a
 * card as their parent. The payout pills are returned with empty texts for the caller to fill,
 * while PillButton ties its label to a text key.
 */
#include "content/popup_builder.h"

#include "content/area.h"
#include "content/look.h"
#include "platform/core/animation.h"
#include "platform/core/ui.h"

BuiltPopup BuildPopup(GameObject& canvas, const std::string& name, Vec2 cardPosition, Vec2 cardSize,
                      int sortingOrder, const std::string& parameter) {
    Image& shade = Filled(canvas, name, look::kCentre, {0, 0}, canvas.transform.size, look::kShade);
    GameObject& root = shade.gameObject();
    root.AddComponent<PanelLayer>().sortingOrder = sortingOrder;
    Image& card =
        Filled(root, name + "Card", look::kCentre, cardPosition, cardSize, look::kPopupCard);
    card.cornerRadius = 36;
    Popup& popup = root.AddComponent<Popup>();
    // Set before the toggles below, which take their parameter from the popup. Shade and card
    // share that parameter and the same duration, so one switch moves both together.
    popup.parameter = parameter;
    popup.shade = &root.AddComponent<Animator>();
    popup.shade->AddToggle({popup.parameter, Pose{}, Pose{{}, {1, 1}, 0}, popup.fadeSeconds});
    popup.card = &card.gameObject().AddComponent<Animator>();
    popup.card->AddToggle({popup.parameter, Pose{}, Pose{{0, -90}, {0.92f, 0.92f}, 1},
                           popup.fadeSeconds, Ease::OutBack});
    // Hidden last, once everything is attached; a new popup stays off the screen until something
    // activates it.
    root.SetActive(false);
    return {popup, card.gameObject()};
}

namespace {

// Holds references only: the components belong to the pill's game object, so a Pill must not
// outlive it.
struct Pill {
    Button& button;
    Text& label;
    Text& amount;
};

// One pill of the payout controls, x from the card's centre.
Pill PayoutPill(GameObject& card, const std::string& name, float x, Color fill, Color labelColor,
                Color amountColor) {
    // Callers pass x as -215 and 215; at 390 wide the pills cover -410 to -20 and 20 to 410, so
    // the card must be at least 820 wide.
    Image& pill = Filled(card, name + "Button", look::kBottom, {x, 130}, {390, 170}, fill);
    pill.cornerRadius = 85;
    GameObject& body = pill.gameObject();
    Text& label = Label(body, name + "Label", look::kTop, {0, -46}, {370, 44}, "", 32, labelColor);
    Text& amount =
        Label(body, name + "Amount", look::kBottom, {0, 56}, {370, 70}, "", 56, amountColor);
    amount.bold = true;
    Button& button = body.AddComponent<Button>();
    GivePressPop(button);
    return {button, label, amount};
}

}  // namespace

PayoutControls BuildPayoutControls(GameObject& card, const std::string& prefix) {
    const Pill take =
        PayoutPill(card, prefix + "Take", -215, look::kCard, look::kMuted, look::kMoney);
    const Pill ad = PayoutPill(card, prefix + "Ad", 215, look::kAccent, look::kInk, look::kInk);
    // Filled by position, so the order must match the fields of PayoutControls: take's three, then
    // the ad's.
    return {take.button, take.label, take.amount, ad.button, ad.label, ad.amount};
}

void Coin(GameObject& card, const std::string& name, Vec2 position, float size) {
    Image& coin = Filled(card, name, look::kCentre, position, {size, size}, look::kGold);
    // Half the side turns the square into a circle, and the icon scales along: a size of 100 gives
    // a radius of 50 and an icon of 58.
    coin.cornerRadius = size / 2;
    coin.raycastTarget = false;
    Image& dollar = Filled(coin.gameObject(), name + "Icon", look::kCentre, {0, 0},
                           {size * 0.58f, size * 0.58f}, look::kPopupCard);
    dollar.sprite = "icon:dollar";
    dollar.preserveAspect = true;
    dollar.raycastTarget = false;
}

Text& PillButton(const AreaContext& area, GameObject& card, const std::string& name, Vec2 position,
                 Vec2 size, Color fill, const char* text, std::string operation,
                 std::function<void()> call) {
    Image& pill = Filled(card, name, look::kTop, position, size, fill);
    pill.cornerRadius = size.y / 2;
    Pressable(pill.gameObject(), std::move(operation), std::move(call));
    Text& label = Label(pill.gameObject(), name + "Label", look::kCentre, {0, 0},
                        {size.x - 40, size.y}, "", 36, look::kInk);
    // The label is 40 narrower than the pill, which keeps the words 20 clear of each rounded end.
    label.bold = true;
    area.Translated(label, text);
    return label;
}
