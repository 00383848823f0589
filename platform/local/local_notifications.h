// Our own local notifications, for a machine without the phone's: the channels and the
// scheduled notifications are kept in "notifications.json" in the data folder. A notification
// that falls due while the game runs (or fell due while it was closed) is shown as a notice at
// the top of the screen and leaves the list; `zumbly notifications` lists those still pending.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/notifications.h"

class Files;
class JsonFile;
class Log;
class Scene;

// A notification waiting for its fire time, on its channel.
struct PendingNotification {
    ScheduledNotification notification;
    std::string channel;
    WallTime scheduledAt;
};

class LocalNotifications final : public Notifications {
public:
    // The channels and the pending notifications of earlier runs are read from the data folder.
    LocalNotifications(Files& files, const Clock& clock, Log& log);
    // The scene its notices are shown in.
    void SetScene(Scene* scene) { scene_ = scene; }

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const ScheduledNotification& notification, const std::string& channel) override;
    // Delivers the notifications that are due and hides a notice shown long enough.
    void Pump() override;

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Not yet delivered, in the order they were sent.
    const std::vector<PendingNotification>& pending() const { return pending_; }
    // Delivered in this run, oldest first.
    const std::vector<PendingNotification>& delivered() const { return delivered_; }

    // Notifications sent on a channel never registered, and so dropped.
    int dropped() const { return dropped_; }

    // The file of a data folder.
    static std::string PathIn(const std::string& dataFolder);
    // The pending notifications in that file, or nothing, with why set, when it cannot be read.
    static std::optional<std::vector<PendingNotification>> ReadPending(const std::string& path,
                                                                       std::string& why);

    // The most pending notifications kept; beyond it the earliest due are dropped.
    static constexpr size_t kMaxPending = 1000;
    // How long a notice stays on screen, in seconds of wall time.
    static constexpr int kNoticeSeconds = 5;
    // The longest line of a notice's text, in characters.
    static constexpr size_t kNoticeLineCharacters = 54;

private:
    bool HasChannel(const std::string& id) const;
    void Store();
    // Keeps the kMaxPending latest due, in the order they were sent.
    void DropEarliestBeyondTheLimit();
    JsonFile File() const;
    void ShowNotice(const PendingNotification& due);

    Files& files_;
    const Clock& clock_;
    Log& log_;
    Scene* scene_ = nullptr;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
    std::vector<PendingNotification> delivered_;
    std::optional<WallInstant> noticeUntil_;
    int dropped_ = 0;
    // Changed since the file was last written: the next pump writes it once, however many
    // notifications were sent since.
    bool unstored_ = false;
};
