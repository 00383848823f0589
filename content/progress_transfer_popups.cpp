/*
 * Builds the export and import popups for moving progress and connects them to one
 * ProgressTransfer component. Card lays out what the two have in common and returns references to
 * it; BuildTransferPopups then adds the buttons and hands the popups and labels to the component,
 * which also gets the texts for the possible outcomes.
 */
#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "shell/progress_transfer.h"

using namespace look;

namespace {

// Tall enough for the import popup, the fuller of the two: its lowest button is centred at 820 and
// ends at 868, leaving 72 below.
constexpr Vec2 kCardSize{900, 940};

// A popup of the transfer: its icon and title, the message and what the progress holds.
struct TransferCard {
    // References to objects in the scene, so the struct may go out of scope while pointers taken
    // from its members stay good.
    Popup& popup;
    GameObject& card;
    Text& message;
    Text& holds;
};

// The name is also the prefix of the child objects, which keeps those of the two popups apart.
TransferCard Card(const AreaContext& area, const std::string& name, const char* icon,
                  const char* title) {
    // Over the settings popup, which opens them.
    const BuiltPopup built = BuildPopup(area.canvas, name, {0, 0}, kCardSize, 12);
    GameObject& card = built.card;
    Image& symbol = Filled(card, name + "Icon", kTop, {0, -130}, {110, 110}, kTeal);
    symbol.sprite = icon;
    symbol.preserveAspect = true;
    area.Translated(Label(card, name + "Title", kTop, {0, -250}, {800, 70}, "", type::kTitle, kInk),
                    title)
        .text->bold = true;
    Text& message =
        Label(card, name + "Message", kTop, {0, -400}, {800, 170}, "", type::kBody, kMuted);
    Text& holds = Label(card, name + "Holds", kTop, {0, -545}, {800, 64}, "", type::kLead, kMoney);
    holds.bold = true;
    return {built.popup, card, message, holds};
}

}  // namespace

void BuildTransferPopups(const AreaContext& area) {
    auto& transfer = area.scene.CreateObject("ProgressTransfer").AddComponent<ProgressTransfer>();
    transfer.holds_s = area.Texts("transfer.holds");
    transfer.copied_s = area.Texts("transfer.copied");
    transfer.notCopied_s = area.Texts("transfer.notCopied");
    transfer.askReplace_s = area.Texts("transfer.askReplace");
    transfer.emptyClipboard_s = area.Texts("transfer.emptyClipboard");
    transfer.notALine_s = area.Texts("transfer.notALine");
    transfer.damaged_s = area.Texts("transfer.damaged");
    transfer.newer_s = area.Texts("transfer.newer");
    transfer.notLoaded_s = area.Texts("transfer.notLoaded");
    transfer.cancel_s = area.Texts("transfer.cancel");
    transfer.close_s = area.Texts("transfer.close");

    const TransferCard out = Card(area, "ExportPopup", "icon:copy", "transfer.exportTitle");
    transfer.exportPopup = &out.popup;
    transfer.exportMessage_text = &out.message;
    transfer.exportHolds_text = &out.holds;
    PillButton(area, out.card, "ExportCloseButton", {0, -780}, {700, 110}, kHairline,
               "transfer.close", "ProgressTransfer.CloseExport",
               [&transfer] { transfer.CloseExport(); });

    const TransferCard in = Card(area, "ImportPopup", "icon:clipboard", "transfer.importTitle");
    transfer.importPopup = &in.popup;
    transfer.importMessage_text = &in.message;
    transfer.importHolds_text = &in.holds;
    PillButton(area, in.card, "ImportConfirmButton", {0, -680}, {700, 110}, kAccent,
               "transfer.replace", "ProgressTransfer.ConfirmImport",
               [&transfer] { transfer.ConfirmImport(); });
    // PillButton returns the label, so the button itself is looked up by name; the string must
    // match the one given to PillButton just above.
    transfer.confirmButton = in.card.Child("ImportConfirmButton");
    // The component keeps this label because its wording can change: it holds both cancel_s and
    // close_s.
    transfer.cancel_text = &PillButton(area, in.card, "ImportCancelButton", {0, -820}, {700, 96},
                                       kHairline, "transfer.cancel", "ProgressTransfer.CloseImport",
                                       [&transfer] { transfer.CloseImport(); });
}
