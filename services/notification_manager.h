// Reminder notifications: the channel "notif1", and three reminders a day apart scheduled at
// every start of the scene and again when the game quits. Nothing cancels earlier ones.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "state/state_links.h"

// One reminder of the pool: its title and body, one entry per language.
struct Notification {
    std::vector<std::string> title;
    std::vector<std::string> notification;
};

class NotificationManager : public Component, public ReminderSchedule {
public:
    std::string_view Kind() const override { return "NotificationManager"; }

    // Registers the channel, then schedules the reminders.
    void Start() override;

    // Registers the channel the reminders are sent on.
    void CreateNotifChannel();
    // Schedules three reminders, 24, 48 and 72 hours from now, each drawn from the pool.
    void SendNotification() override;

    // The reminder texts the notifications are drawn from; never empty in the game's scene.
    std::vector<Notification> notifications;

    static constexpr const char* kChannel = "notif1";
};
