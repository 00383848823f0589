// What the video cards and the publishing screen ask of components that other parts of the game
// put in the scene: the eCPM booster, the comments panel and each card's comment rows, the share
// button and the tutorial (the bottom bar's part is shell/panel_navigation.h). A caller finds the
// one it needs by its registered name (or as the scene's one component of its kind) when it binds;
// while it is absent the call is skipped, so a card taps, hearts and publishes the same with or
// without them.
#pragma once

class GameObject;

// "eCPM": the booster counts every tap on a video.
class TapBooster {
public:
    virtual ~TapBooster() = default;
    // Counts one tap.
    virtual void Click() = 0;
};

// "CommentsHandler": the comments panel, opened by a card's comment button.
class CommentsPanel {
public:
    virtual ~CommentsPanel() = default;
    // The card whose comments are shown from now on.
    virtual void SetVid(GameObject* card) = 0;
    // Opens the panel.
    virtual void ShowCommentsUI() = 0;
    // Shows the video's comment count in the title and starts the countdown.
    virtual void UpdateComments(float numOfComments) = 0;
};

// The comment rows one card has made (a component on each card).
class CardComments {
public:
    virtual ~CardComments() = default;
    // Shows this card's rows in the panel's shared holder.
    virtual void ShowComments() = 0;
};

// The scene's share button: shares a screenshot of the game.
class ShareControl {
public:
    virtual ~ShareControl() = default;
    virtual void ClickShareButton() = 0;
};

// The first-run tutorial, while it has not been removed.
class TutorialSteps {
public:
    virtual ~TutorialSteps() = default;
    // The step the tutorial stands at.
    virtual int PopUpIndex() const = 0;
    // Reports that the player did what step `index` asks.
    virtual void ClickButton(int index) = 0;
};
