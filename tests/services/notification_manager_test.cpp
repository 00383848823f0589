// Three reminders a day apart at every start and every quit, kept until they fall due; a due
// one shows as a notice while the game runs.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/ui.h"
#include "platform/local/service_overlay.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/notification_manager.h"
#include "tests/support/game_harness.h"

namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Reads the list back from the data folder rather than from the game's memory. A file that cannot
// be read fails the test with its reason and yields an empty list, so the caller's own size check
// reports it too and no missing value is dereferenced.
std::vector<PendingNotification> OnDisk(GameHarness& game) {
    std::string why;
    auto pending = LocalNotifications::ReadPending(
        LocalNotifications::PathIn(game.engine().files.DataFolder()), why);
    EXPECT_TRUE(pending) << why;
    return pending.value_or(std::vector<PendingNotification>{});
}

// Each consecutive three, scheduled together, fire 24, 48 and 72 hours after their scheduling.
void ExpectDaysApart(const std::vector<PendingNotification>& pending, size_t from) {
    // With k from 0 to 2, 24 * (k + 1) gives 24, 48 and 72 hours. All three must share the
    // scheduling time of the first of them, and at() throws on a list that is too short, where an
    // index would read past its end.
    for (size_t k = 0; k < 3; ++k) {
        const PendingNotification& p = pending.at(from + k);
        EXPECT_EQ(p.notification.fireTime.utc - p.scheduledAt.utc, hours(24 * (k + 1)));
        EXPECT_EQ(p.scheduledAt.utc, pending.at(from).scheduledAt.utc);
        EXPECT_EQ(p.channel, "notif1");
        EXPECT_EQ(p.notification.smallIcon, "icon_s");
        EXPECT_EQ(p.notification.largeIcon, "icon_l");
    }
}

TEST(NotificationManager, AStartAndAQuitLeaveSixPendingEachSetDaysAfterItsOwnScheduling) {
    GameHarness game;
    const WallTime started = game.clock().Now();
    game.Step(1);
    // Sixty steps of 60 seconds make 3600 seconds, the one hour expected below between the two
    // scheduling times.
    game.Step(60, 60);  // an hour of play
    game.engine().Quit();

    const auto pending = OnDisk(game);
    ASSERT_EQ(pending.size(), 6u);
    // The list keeps the order of scheduling, not of falling due: entries 0 to 2 come from the
    // start, 3 to 5 from the quit an hour later. Counted from the start, they fall due after 24,
    // 48, 72, then 25, 49 and 73 hours.
    ExpectDaysApart(pending, 0);
    ExpectDaysApart(pending, 3);
    // The list keeps whole seconds.
    EXPECT_EQ(pending[0].scheduledAt.utc, std::chrono::floor<seconds>(started.utc));
    EXPECT_EQ(pending[3].scheduledAt.utc - pending[0].scheduledAt.utc, hours(1));
    // The texts come from the English pool.
    std::set<std::string> titles, bodies;
    // Keys ending in ".title" fill one set and the rest of the content's texts the other; index 0
    // of an entry is its English wording.
    for (const auto& entry : game.content().texts)
        (entry.first.ends_with(".title") ? titles : bodies).insert(entry.second[0]);
    for (const auto& p : pending) {
        EXPECT_TRUE(titles.contains(p.notification.title)) << p.notification.title;
        EXPECT_TRUE(bodies.contains(p.notification.text)) << p.notification.text;
    }

    const auto& channels = game.engine().notifications.channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "notif1");
    EXPECT_EQ(channels[0].name, "Name");
    EXPECT_EQ(channels[0].description, "Remind player");
    EXPECT_EQ(channels[0].importance, NotificationImportance::High);
    EXPECT_FALSE(channels[0].canShowBadge || channels[0].enableLights ||
                 channels[0].enableVibration || channels[0].canBypassDnd);
}

TEST(NotificationManager, NothingCancelsEarlierRemindersAcrossStarts) {
    GameHarness game;
    game.Step(1);
    game.engine().Quit();
    game.Restart();
    game.Step(1);
    // Three from the first start, three from the quit and three from the second start; a cancel at
    // either later point would leave fewer than nine.
    EXPECT_EQ(game.engine().notifications.pending().size(), 9u);
    EXPECT_EQ(game.engine().notifications.channels().size(), 1u);  // registered once
}

TEST(NotificationManager, AReminderDueWhileTheGameRunsShowsAsANoticeAndLeavesTheList) {
    GameHarness game;
    game.Step(1);
    // This is 86399 of a day's 86400 seconds, so the first reminder must still wait; the single
    // second added further down makes it due.
    game.clock().Advance(24 * 3600 - 1);
    game.Step(1);
    EXPECT_EQ(game.engine().notifications.pending().size(), 3u);
    // The notice does not exist until something is delivered. Once made it stays in the scene and
    // is merely switched off, which is why the last check can still find it and ask whether it is
    // active.
    EXPECT_EQ(game.scene().Find("NotificationNotice"), nullptr);

    game.clock().Advance(1);
    game.Step(1);
    ASSERT_EQ(game.engine().notifications.pending().size(), 2u);
    ASSERT_EQ(game.engine().notifications.delivered().size(), 1u);
    const auto& delivered = game.engine().notifications.delivered()[0].notification;
    EXPECT_TRUE(game.scene().Find("NotificationNotice")->activeSelf());
    EXPECT_EQ(game.TextOf("NoticeTitle"), delivered.title);
    EXPECT_EQ(game.TextOf("NoticeText"),
              BrokenIntoLines(delivered.text, LocalNotifications::kNoticeLineCharacters));
    EXPECT_TRUE(
        game.engine().log.Contains("notification: " + delivered.title + ": " + delivered.text));
    EXPECT_EQ(OnDisk(game).size(), 2u);

    game.Step(5 * 60 + 1);  // a little over five seconds
    EXPECT_FALSE(game.scene().Find("NotificationNotice")->activeSelf());
}

TEST(NotificationManager, RemindersAreWrittenInThePlayersLanguage) {
    GameHarness game;
    // The language is saved before the first step because that step schedules the start's
    // reminders; a step taken here first would put English ones in the list that the loop below
    // goes through.
    game.engine().prefs.SetInt("language", 1);
    game.engine().prefs.Save();
    game.Restart();
    game.Step(1);
    std::set<std::string> polish;
    for (const auto& entry : game.content().texts)
        if (entry.first.starts_with("reminder.")) polish.insert(entry.second[1]);
    for (const auto& p : game.engine().notifications.pending()) {
        EXPECT_TRUE(polish.contains(p.notification.title)) << p.notification.title;
        EXPECT_TRUE(polish.contains(p.notification.text)) << p.notification.text;
    }
}

TEST(NotificationManager, ThePoolHasAtLeastSixRemindersInBothLanguages) {
    GameHarness game;
    game.Step(1);
    const auto& pool = game.scene().Find("GameManager")->GetComponent<NotificationManager>();
    ASSERT_NE(pool, nullptr);
    ASSERT_GE(pool->notifications.size(), 6u);
    for (const Notification& n : pool->notifications) {
        // The sizes are asserted, not just expected, since the loop indexes both languages, 0 and
        // 1.
        ASSERT_EQ(n.title.size(), 2u);
        ASSERT_EQ(n.notification.size(), 2u);
        for (int language = 0; language < 2; ++language) {
            EXPECT_FALSE(n.title[language].empty());
            EXPECT_FALSE(n.notification[language].empty());
            EXPECT_FALSE(n.title[language].starts_with("reminder."));  // not a missing key
        }
    }
}

TEST(NotificationManager, AnEmptyPoolSchedulesNothingAndSaysSo) {
    GameHarness game;
    game.Step(1);
    auto* manager = game.scene().Find("GameManager")->GetComponent<NotificationManager>();
    manager->notifications.clear();
    manager->SendNotification();
    // The three left are those of the start. The extra call would have made them six had it
    // scheduled from the emptied pool.
    EXPECT_EQ(game.engine().notifications.pending().size(), 3u);
    EXPECT_TRUE(game.engine().log.Contains("no reminder texts: no notification is scheduled"));
}

TEST(NotificationManager, ABrokenFileIsPutAsideAndTheListStartsAgain) {
    GameHarness game;
    game.Step(1);
    const std::string path = LocalNotifications::PathIn(game.engine().files.DataFolder());
    // This is well-formed JSON whose title is a number, so it is the wrong type, not a syntax
    // error, that makes the file unreadable as a list.
    ASSERT_TRUE(game.engine().files.Replace(
        path, std::string_view(R"({"channels": [], "pending": [{"title": 5}]})")));
    game.Restart();
    // Checked before the next step, while the new start has not yet scheduled its own three
    // reminders.
    EXPECT_TRUE(game.engine().notifications.pending().empty());
    EXPECT_TRUE(Files::Exists(path + ".broken-1"));
    game.Step(1);
    EXPECT_EQ(OnDisk(game).size(), 3u);
}

}  // namespace
