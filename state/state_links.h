// What the game state asks of components that other parts of the game put in the scene: the
// feed and its cards, the earnings for the time away, the revenue popup, the profile pages, the
// effects player, the reminders and the celebration banner; and what the backup offer asks of
// its popup. The state finds each by its registered name (or as the scene's one component of
// its kind) when it needs it; while one is absent the call is skipped, so the state loads,
// saves and levels up the same with or without them.
#pragma once

#include <string>

class Image;
struct Video;

// "VideoSwipe": the feed, one card per video.
class VideoFeed {
public:
    virtual ~VideoFeed() = default;
    // Makes the cards of the videos just loaded.
    virtual void AfterLoad() = 0;
    // Adds the card of the video just published.
    virtual void OnVideoCreate() = 0;
};

// A card of the feed.
class VideoCard {
public:
    virtual ~VideoCard() = default;
    // The record the card shows, or null while it shows none.
    virtual const Video* ShownVideo() const = 0;
};

// "OfflineEarnings": the earnings for the time away.
class TimeAway {
public:
    virtual ~TimeAway() = default;
    // Stores the world time of this moment, once the service answers.
    virtual void SaveRealDateTimeFromAPI() = 0;
};

// "Revenue": the popup that offers a withdrawal instead of paying it at once.
class RevenueOffer {
public:
    virtual ~RevenueOffer() = default;
    // Fills the popup for this salary and opens it.
    virtual void UpdateUI(float salary) = 0;
};

// The profile pages (the scene's one ProfileEditor).
class ProfilePages {
public:
    virtual ~ProfilePages() = default;
    // The image shows avatar picture number n.
    virtual void ShowAvatar(Image* image, int n) const = 0;
    // Shows the profile just loaded.
    virtual void AfterLoad() = 0;
};

// "AudioManager": the effects player.
class EffectSounds {
public:
    virtual ~EffectSounds() = default;
    // Plays the named effect once.
    virtual void Play(const std::string& name) = 0;
};

// The reminders, on the game state's own object.
class ReminderSchedule {
public:
    virtual ~ReminderSchedule() = default;
    // Schedules the reminders.
    virtual void SendNotification() = 0;
};

// "Celebration": the banner of a moment worth a cheer.
class LevelUpCheer {
public:
    virtual ~LevelUpCheer() = default;
    // Shows the level rising from `from` to `to`.
    virtual void CelebrateLevelUp(double from, double to) = 0;
};

// A popup, as the backup offer opens and closes its own.
class PopupWindow {
public:
    virtual ~PopupWindow() = default;
    virtual void OpenUI() = 0;
    virtual void CloseUI() = 0;
    virtual bool IsOpen() const = 0;
};
