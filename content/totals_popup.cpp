#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"

using namespace look;

// A card over the feed with the channel's totals; a tap anywhere on it closes it.
void BuildTotalsPopup(const AreaContext& area) {
    const BuiltPopup built = BuildPopup(area.canvas, "TotalsPopup", {0, 80}, {840, 560});
    Popup& popup = built.popup;
    popup.gameObject().AddComponent<Button>().AddListener("TotalsPopup.Close",
                                                          [&popup] { popup.CloseUI(); });
    GameObject& body = built.card;
    area.Translated(Label(body, "TotalsTitle", kTop, {0, -80}, {760, 80}, "", type::kTitle, kInk),
                    "totals.title");
    // A figure over its caption: the large figure grows only as far as its box goes.
    SnugLabel(body, "FollowersText", {0.25f, 0.5f}, {0, 10}, {360, 100}, "", type::kDisplay, kTeal);
    area.Translated(Label(body, "FollowersCaption", {0.25f, 0.5f}, {0, -70}, {360, 50}, "",
                          type::kBody, kMuted),
                    "totals.followers");
    SnugLabel(body, "LikesText", {0.75f, 0.5f}, {0, 10}, {360, 100}, "", type::kDisplay, kAccent);
    area.Translated(
        Label(body, "LikesCaption", {0.75f, 0.5f}, {0, -70}, {360, 50}, "", type::kBody, kMuted),
        "totals.likes");
    area.Translated(
        Label(body, "TotalsClose", {0.5f, 0}, {0, 60}, {760, 50}, "", type::kCaption, kMuted),
        "totals.close");
}
