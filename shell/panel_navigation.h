// What the rest of the game asks of the bottom bar ("PanelHandler"): the video cards open the
// profile page through it, and the publishing screen, the upgrade rows and the keys ask which
// panel is open. A caller finds it by its registered name when it binds; while it is absent the
// call is skipped.
#pragma once

// "PanelHandler": the bottom bar.
class PanelNavigation {
public:
    virtual ~PanelNavigation() = default;
    // Opens the profile page.
    virtual void ClickInfo() = 0;
    // The open panel; 0 is the home panel.
    virtual int OpenPanel() const = 0;
};
