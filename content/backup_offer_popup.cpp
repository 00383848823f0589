/*
 * Builds the popup card and a separate "BackupOffer" object whose component is handed the popup,
 * its wording and two labels, while the two buttons call back into that component to restore or
 * decline.
 */
#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "state/backup_offer.h"

using namespace look;

// The offer of the newest backup when the progress cannot be read, above every other popup:
// the consent and the guide of a first start wait behind it.
void BuildBackupOfferPopup(const AreaContext& area) {
    const BuiltPopup built = BuildPopup(area.canvas, "BackupOfferPopup", {0, 0}, {900, 1000}, 50);
    GameObject& card = built.card;
    auto& offer = area.scene.CreateObject("BackupOffer").AddComponent<BackupOffer>();
    offer.popup = &built.popup;
    // These go over in every language, untranslated here, unlike the title, which a binding keeps
    // translated.
    offer.when_s = area.Texts("backup.when");
    offer.holds_s = area.Texts("backup.holds");
    offer.failed_s = area.Texts("backup.failed");

    // Offsets run down from the card's top edge, so anything added below the last button at -850
    // must still fit the height of 1000.
    Image& icon = Filled(card, "BackupOfferIcon", kTop, {0, -140}, {120, 120}, kGold);
    icon.sprite = "icon:history";
    icon.preserveAspect = true;
    area.Translated(
            Label(card, "BackupOfferTitle", kTop, {0, -270}, {820, 70}, "", type::kValue, kInk),
            "backup.title")
        .text->bold = true;
    offer.when_text =
        &Label(card, "BackupOfferWhen", kTop, {0, -410}, {780, 150}, "", type::kBody, kMuted);
    offer.holds_text =
        &Label(card, "BackupOfferHolds", kTop, {0, -550}, {780, 70}, "", type::kLead, kMoney);
    offer.holds_text->bold = true;
    // Both listeners hold the component by reference, so it has to live as long as the buttons can
    // be pressed.
    PillButton(area, card, "BackupRestoreButton", {0, -700}, {700, 110}, kAccent, "backup.restore",
               "BackupOffer.Restore", [&offer] { offer.Restore(); });
    PillButton(area, card, "BackupStartAnewButton", {0, -850}, {700, 96}, kHairline,
               "backup.startAnew", "BackupOffer.Decline", [&offer] { offer.Decline(); });
}
