// The keys of the window (shell/keyboard_controls.h), on an object of their own.
#include "content/areas.h"
#include "shell/keyboard_controls.h"
#include "shell/panel_handler.h"

void BuildKeyboard(const AreaContext& area) {
    auto& keys = area.scene.CreateObject("KeyboardControls").AddComponent<KeyboardControls>();
    keys.tapOperation = "VideoObject.Click";
    // Popups first, then the panels and screens they open over.
    keys.closeOperations = {"TotalsPopup.Close",       "InfoButton.CloseInfo",
                            "SettingsHandler.CloseUI", "SocialHandler.CloseUI",
                            "ProfileEditor.Cancel",    "CommentsHandler.CloseCommentsUI",
                            "VideoHandler.VideoOut"};
    keys.panels = area.Find<PanelHandler>("PanelHandler");
    keys.homeOperation = "PanelHandler.ClickHome";
}
