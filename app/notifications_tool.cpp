/*
 * Prints the pending reminders of a data folder by reading them from its notifications file,
 * sorting them in memory and writing a count followed by the list. The file itself is left in its
 * own order.
 */
#include "app/notifications_tool.h"

#include <algorithm>

#include "platform/base/printable.h"
#include "platform/files.h"
#include "platform/local/local_notifications.h"
#include "platform/local/service_overlay.h"

int ListNotifications(const std::string& dataFolder, std::ostream& out, std::ostream& err) {
    const std::string path = LocalNotifications::PathIn(dataFolder);
    if (!Files::Exists(path)) {
        out << "no notifications pending\n";
        return 0;
    }
    std::string why;
    auto pending = LocalNotifications::ReadPending(path, why);
    if (!pending) {
        err << "zumbly notifications: " << why << "\n";
        return 1;
    }
    // Compares the UTC times, though local time is what gets printed. Being stable, the sort
    // leaves reminders due at the same moment in the order they were read.
    std::stable_sort(pending->begin(), pending->end(),
                     [](const PendingNotification& a, const PendingNotification& b) {
                         return a.notification.fireTime.utc < b.notification.fireTime.utc;
                     });
    // Counts one as "1 notification pending"; a file that reads but holds none gives "0
    // notifications pending", unlike the wording for an absent file.
    out << pending->size() << (pending->size() == 1 ? " notification" : " notifications")
        << " pending\n";
    for (const PendingNotification& entry : *pending)
        out << LocalMinuteText(entry.notification.fireTime) << "  " << Printable(entry.channel)
            << "  " << Printable(entry.notification.title) << ": "
            << Printable(entry.notification.text) << "\n";
    return 0;
}
