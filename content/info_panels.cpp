/*
 * Builds the popup that explains the stats row and makes the eCPM card open it. The stats row has
 * to exist by then, because the card is looked up by name. One InfoButton component joins the
 * parts: it holds the popup and the translated texts, and both the press area over the card and
 * the close icon call it.
 */
#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "shell/info_button.h"

using namespace look;

namespace {

// The lines of the panel that explains the stats row, each with its colour.
struct InfoLine {
    const char* key;
    Color color;
};

}  // namespace

// The eCPM card of the stats row, marked with an "i", opens a panel that says what the three
// numbers mean.
void BuildInfoPanels(const AreaContext& area) {
    const BuiltPopup built = BuildPopup(area.canvas, "InfoPanel", {0, 0}, {920, 640});
    Popup& panel = built.popup;
    panel.numericParameter = true;
    GameObject& card = built.card;

    auto* ecpm = area.Find<Image>("bECPM");
    // Without the card there is nothing to press, so the popup stays hidden and empty.
    if (!ecpm) return;
    GameObject& stat = ecpm->gameObject();
    Image& mark = Filled(stat, "InfoIcon", {1, 1}, {-26, -26}, {36, 36}, kMuted);
    mark.sprite = "icon:info-circle";
    mark.preserveAspect = true;
    mark.raycastTarget = false;
    auto& info = area.scene.CreateObject("InfoButton").AddComponent<InfoButton>();
    info.info = &panel;
    PressArea(*stat.parent(), "bECPM_click", *ecpm, stat.transform.size, "InfoButton.ClickInfo",
              [&info] { info.ClickInfo(); });

    Text& title = Label(card, "InfoTitle", kTop, {-30, -80}, {760, 70}, "", type::kValue, kInk);
    title.bold = true;
    // The title goes into the list first, and the six lines follow in reading order.
    info.t.push_back(&area.Translated(title, "info.title"));
    const InfoLine lines[] = {
        {"info.perTap", kInk},          {"info.perTapMore", kMuted}, {"info.perSecond", kInk},
        {"info.perSecondMore", kMuted}, {"info.eCPM", kMoney},       {"info.eCPMMore", kMuted},
    };
    float y = -170;
    for (const InfoLine& line : lines) {
        // The colour decides the style: anything but kMuted is a bold heading, so a new muted line
        // becomes small print.
        const bool head = line.color != kMuted;
        Text& text = Label(card, std::string("InfoLine.") + line.key, kTop, {0, y}, {820, 50}, "",
                           head ? type::kBody : type::kCaption, line.color, TextAlign::Left);
        text.bold = head;
        info.t.push_back(&area.Translated(text, line.key));
        // A heading keeps its explanation close, and a wider step separates the pairs: y runs
        // -170, -222, -306, -358, -442, -494.
        y -= head ? 52 : 84;
    }

    Image& close = Filled(card, "InfoClose", {1, 1}, {-70, -70}, {80, 80}, kMuted);
    close.sprite = "icon:times";
    close.preserveAspect = true;
    Pressable(close.gameObject(), "InfoButton.CloseInfo", [&info] { info.CloseInfo(); });
}
