/*
 * Turns what the local leaderboard, notification and share services recorded into JSON for the
 * scene dump. Each public function reads one service, builds its lists entry by entry, then wraps
 * them in one object with the service's other state. Nothing is kept between calls, so a dump
 * shows the state at that moment. Times pass through one helper, so they share a unit and can be
 * subtracted.
 */
#include "platform/headless/service_dumps.h"

#include "platform/local/local_game_services.h"
#include "platform/local/local_notifications.h"
#include "platform/local/local_share.h"

namespace {

// Seconds since 1970, UTC: what a test compares fire times by.
int64_t SecondsOf(const WallTime& time) {
    // The cast drops fractions of a second, and only the UTC instant counts, so the zone's offset
    // changes nothing.
    return std::chrono::duration_cast<std::chrono::seconds>(time.utc.time_since_epoch()).count();
}

nlohmann::json NotificationJson(const PendingNotification& pending) {
    const ScheduledNotification& n = pending.notification;
    // Firing 5400 s after scheduling gives hoursAfterScheduling 1.5; the divisor 3600.0 keeps the
    // fraction that whole-number division would lose. A fire time before the scheduling gives a
    // negative number.
    return {{"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"channel", pending.channel},
            {"scheduledAt", SecondsOf(pending.scheduledAt)},
            {"fireTime", SecondsOf(n.fireTime)},
            {"hoursAfterScheduling",
             (SecondsOf(n.fireTime) - SecondsOf(pending.scheduledAt)) / 3600.0}};
}

}  // namespace

nlohmann::json LeaderboardJson(const LocalGameServices& services) {
    // Starting as an array makes an empty list dump as [], where a default json value would dump
    // as null.
    nlohmann::json scores = nlohmann::json::array();
    for (const auto& posted : services.scores())
        scores.push_back({{"leaderboard", posted.leaderboard},
                          {"score", posted.score},
                          {"at", SecondsOf(posted.at)}});
    return {{"signedIn", services.signedIn()},
            {"signInSucceeds", services.signInSucceeds},
            {"reportsSucceed", services.reportsSucceed},
            {"shown", services.shownLeaderboard()},
            {"scores", scores}};
}

nlohmann::json NotificationsJson(const LocalNotifications& notifications) {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& channel : notifications.channels())
        channels.push_back({{"id", channel.id},
                            {"name", channel.name},
                            {"description", channel.description},
                            {"importance", static_cast<int>(channel.importance)}});
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& entry : notifications.pending())
        pending.push_back(NotificationJson(entry));
    nlohmann::json delivered = nlohmann::json::array();
    for (const auto& entry : notifications.delivered())
        delivered.push_back(NotificationJson(entry));
    // pendingCount is taken from the array just built, so it matches the entries dumped beside it.
    return {{"channels", channels},
            {"pendingCount", pending.size()},
            {"pending", pending},
            {"delivered", delivered},
            {"dropped", notifications.dropped()}};
}

nlohmann::json SharesJson(const LocalShareSheet& share) {
    nlohmann::json made = nlohmann::json::array();
    for (const auto& request : share.shares())
        made.push_back({{"subject", request.subject},
                        {"text", request.text},
                        {"title", request.title},
                        {"files", request.files}});
    return {{"count", made.size()},
            {"made", made},
            {"copied", share.copied()},
            {"foldersOpened", share.foldersOpened()}};
}
