// What the bottom bar asks of components that other parts of the game put in the scene: the
// upgrade rows, the profile page's labels and the publishing screen. The bar finds them by
// their registered names (or as the scene's one component of its kind) when it acts; while one
// is absent its call is skipped, so the bar switches panels the same with or without them.
#pragma once

// Every object registered as "upgrade": an upgrade row, shown only on the upgrades panel.
class UpgradeRowParts {
public:
    virtual ~UpgradeRowParts() = default;
    // Shows (true) or hides (false) the row's visible parts.
    virtual void TurnOff(bool state) = 0;
};

// The profile pages' labels (the scene's one YouHandler).
class ProfileLabels {
public:
    virtual ~ProfileLabels() = default;
    // Sets the labels in the current language.
    virtual void SetLanguage() = 0;
};

// "Vids": the publishing screen, opened by the bar's new-video button.
class PublishingScreen {
public:
    virtual ~PublishingScreen() = default;
    // Opens the screen.
    virtual void VideoIn() = 0;
};
