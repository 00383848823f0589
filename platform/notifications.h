// Local notifications: a channel the game registers, and notifications scheduled on it that
// the device delivers at their fire time, whether the game runs then or not.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/service.h"

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
};

struct ScheduledNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    WallTime fireTime;  // the device's time at which it is delivered
};

class Notifications : public Service {
public:
    // Registers the channel; registering the same identifier again changes nothing.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification on the channel, in addition to those still pending.
    virtual void Send(const ScheduledNotification& notification, const std::string& channel) = 0;
};
