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
    Label(body, "TotalsTitle", kTop, {0, -80}, {760, 80}, area.Text("totals.title"), 56, kInk);
    Label(body, "FollowersText", {0.25f, 0.5f}, {0, 10}, {360, 100}, "", 84, kTeal);
    Label(body, "FollowersCaption", {0.25f, 0.5f}, {0, -70}, {360, 50},
          area.Text("totals.followers"), 34, kMuted);
    Label(body, "LikesText", {0.75f, 0.5f}, {0, 10}, {360, 100}, "", 84, kAccent);
    Label(body, "LikesCaption", {0.75f, 0.5f}, {0, -70}, {360, 50}, area.Text("totals.likes"), 34,
          kMuted);
    Label(body, "TotalsClose", {0.5f, 0}, {0, 60}, {760, 50}, area.Text("totals.close"), 30,
          kMuted);
}
