/*
 * Fills the device's reminder queue from a pool of texts. Start registers the channel first
 * because each reminder is sent on it by its id.
 */
#include "services/notification_manager.h"

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "state/language.h"

void NotificationManager::Start() {
    CreateNotifChannel();
    SendNotification();
}

void NotificationManager::CreateNotifChannel() {
    NotificationChannel channel;
    channel.id = kChannel;
    channel.name = "Name";
    channel.description = "Remind player";
    channel.importance = NotificationImportance::High;
    platform().notifications.RegisterChannel(channel);
}

void NotificationManager::SendNotification() {
    // With an empty pool there is no entry to index below, so the method logs and leaves.
    if (notifications.empty()) {
        platform().log.Warning("no reminder texts: no notification is scheduled");
        return;
    }
    // Read once, so all three reminders share one language.
    const int language = Language(platform().prefs);
    for (int k = 1; k <= 3; ++k) {
        // Each pass draws from the whole pool, so the same text can come up more than once.
        const Notification& chosen =
            notifications[platform().random.Range(0, static_cast<int>(notifications.size()))];
        ScheduledNotification reminder;
        reminder.title = InLanguage(chosen.title, language);
        reminder.text = InLanguage(chosen.notification, language);
        reminder.smallIcon = "icon_s";
        reminder.largeIcon = "icon_l";
        reminder.fireTime = platform().clock.Now();
        // Counted from now, not from the previous reminder: k = 2 gives 48 hours.
        reminder.fireTime.utc += std::chrono::hours(24 * k);
        platform().notifications.Send(reminder, kChannel);
    }
}
