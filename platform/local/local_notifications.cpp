/*
 * Holds notifications from the moment they are sent until they fall due, then logs them and shows
 * them as a notice. The constructor loads channels and pending entries from a JSON file; from then
 * on the lists in memory lead, and Store writes both back whole. Send changes memory and sets
 * unstored_, which a later Pump turns into a write, so Pump must keep running for saving as well
 * as for delivering and hiding. The Json and From helpers work in pairs that share their key
 * names, so a key has to change in both.
 */
#include "platform/local/local_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/json_file.h"
#include "platform/base/json_numbers.h"
#include "platform/files.h"
#include "platform/local/service_overlay.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace {

constexpr const char* kOverlay = "NotificationNotice";
using nlohmann::json;
using std::chrono::seconds;
using std::chrono::system_clock;

json TimeJson(const WallTime& time) {
    // The file keeps whole seconds: 10.9 s after the epoch is written as 10.
    return {{"utc", std::chrono::duration_cast<seconds>(time.utc.time_since_epoch()).count()},
            {"utcOffset", time.utcOffset.count()}};
}

// A time is taken within the clock's range.
WallTime TimeFrom(const json& value, JsonNumbers& numbers) {
    if (!value.is_object()) return {};
    return WallTimeFromSeconds(numbers.Get(value, "utc", int64_t{0}),
                               numbers.Get(value, "utcOffset", int64_t{0}));
}

json ChannelJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", static_cast<int>(channel.importance)},
            {"canBypassDnd", channel.canBypassDnd},
            {"canShowBadge", channel.canShowBadge},
            {"enableLights", channel.enableLights},
            {"enableVibration", channel.enableVibration},
            {"lockScreenVisibility", channel.lockScreenVisibility}};
}

// Android's importance levels from none to high, and its visibilities from secret to public.
NotificationChannel ChannelFrom(const json& value, JsonNumbers& numbers) {
    NotificationChannel channel;
    // A missing key takes the default given here, while a key of the wrong type throws, which
    // Convert turns into a failed load.
    channel.id = value.value("id", "");
    channel.name = value.value("name", "");
    channel.description = value.value("description", "");
    channel.importance =
        static_cast<NotificationImportance>(numbers.Get(value, "importance", 2, 0, 3));
    channel.canBypassDnd = value.value("canBypassDnd", false);
    channel.canShowBadge = value.value("canShowBadge", false);
    channel.enableLights = value.value("enableLights", false);
    channel.enableVibration = value.value("enableVibration", false);
    channel.lockScreenVisibility = numbers.Get(value, "lockScreenVisibility", 0, -1, 1);
    return channel;
}

json PendingJson(const PendingNotification& pending) {
    const ScheduledNotification& n = pending.notification;
    return {{"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", TimeJson(n.fireTime)},
            {"channel", pending.channel},
            {"scheduledAt", TimeJson(pending.scheduledAt)}};
}

PendingNotification PendingFrom(const json& value, JsonNumbers& numbers) {
    PendingNotification pending;
    pending.notification.title = value.value("title", "");
    pending.notification.text = value.value("text", "");
    pending.notification.smallIcon = value.value("smallIcon", "");
    pending.notification.largeIcon = value.value("largeIcon", "");
    // A missing time arrives as a null json, which TimeFrom answers with a default WallTime
    // instead of throwing.
    pending.notification.fireTime = TimeFrom(value.value("fireTime", json()), numbers);
    pending.channel = value.value("channel", "");
    pending.scheduledAt = TimeFrom(value.value("scheduledAt", json()), numbers);
    return pending;
}

// A value of the wrong type inside an entry is a fault of the file, never a crash (see
// Convert); the file itself holds the two lists.
std::string NotificationsShape(const json& file) {
    // The object test has to come first, since value() throws on anything else and no try
    // surrounds this call. A missing list reads as null and so fails is_array. An empty result
    // means the shape is right.
    if (file.is_object() && file.value("pending", json()).is_array() &&
        file.value("channels", json()).is_array())
        return {};
    return "not a notifications file";
}

// The file's contents, or nothing with why set when it is not a notifications file.
std::optional<json> ReadFile(const std::string& path, std::string& why) {
    auto file = ReadJsonFile(path, why);
    if (!file) return std::nullopt;
    if (const std::string wrong = NotificationsShape(*file); !wrong.empty()) {
        why = path + " is " + wrong;
        return std::nullopt;
    }
    return file;
}

// Entries that are not objects are skipped: a list of an object, a number and an object gives two
// results. A throw part way leaves the entries already converted in out, so a caller must discard
// out when this returns false.
template <typename T>
bool Convert(const json& list, T (*from)(const json&, JsonNumbers&), JsonNumbers& numbers,
             std::vector<T>& out) {
    try {  // the library reports a wrongly typed member by throwing
        for (const json& entry : list)
            if (entry.is_object()) out.push_back(from(entry, numbers));
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

}  // namespace

std::string LocalNotifications::PathIn(const std::string& dataFolder) {
    return Files::Join(dataFolder, "notifications.json");
}

std::optional<std::vector<PendingNotification>> LocalNotifications::ReadPending(
    const std::string& path, std::string& why) {
    const auto file = ReadFile(path, why);
    if (!file) return std::nullopt;
    std::vector<PendingNotification> pending;
    JsonNumbers numbers(path);  // a listing shows each entry as the game would take it
    // Indexing the const json needs the key to exist, which the shape check in ReadFile has
    // established.
    if (!Convert((*file)["pending"], &PendingFrom, numbers, pending)) {
        why = path + " has a notification that cannot be read";
        return std::nullopt;
    }
    return pending;
}

LocalNotifications::LocalNotifications(Files& files, const Clock& clock, Log& log)
    : files_(files), clock_(clock), log_(log) {
    JsonFile file = File();
    const auto stored = file.Load(&NotificationsShape);
    if (!stored) return;
    JsonNumbers numbers(file.path());
    // Channels are converted first, so a fault in the pending list is found when channels_ is
    // already filled. Both lists are therefore cleared below, and the run starts empty rather than
    // with half a file.
    if (!Convert((*stored)["channels"], &ChannelFrom, numbers, channels_) ||
        !Convert((*stored)["pending"], &PendingFrom, numbers, pending_)) {
        channels_.clear();
        pending_.clear();
        file.PutAside(file.path() + " has a notification that cannot be read");
        return;
    }
    numbers.Report(log_);
    // Runs after both lists are loaded, as the file may hold more than the limit. It only marks
    // the change; the first Pump writes the shortened list.
    DropEarliestBeyondTheLimit();
}

JsonFile LocalNotifications::File() const {
    return JsonFile(files_, log_, PathIn(files_.DataFolder()), "no reminders kept");
}

// Sorts indices instead of entries, so that the survivors can be picked out in their sent order.
// With a limit of 2 and due times 30, 10, 20, the indices sort to 0, 2, 1; 0 and 2 are kept, and
// the list becomes 30, 20. Among equal due times the stable sort favours the one sent first.
void LocalNotifications::DropEarliestBeyondTheLimit() {
    if (pending_.size() <= kMaxPending) return;
    std::vector<size_t> byDue(pending_.size());
    for (size_t i = 0; i < byDue.size(); ++i)
        byDue[i] = i;
    const auto due = [this](size_t i) { return pending_[i].notification.fireTime.utc; };
    std::stable_sort(byDue.begin(), byDue.end(),
                     [&due](size_t a, size_t b) { return due(a) > due(b); });
    std::vector<bool> kept(pending_.size(), false);
    for (size_t i = 0; i < kMaxPending; ++i)
        kept[byDue[i]] = true;
    std::vector<PendingNotification> latest;
    latest.reserve(kMaxPending);
    // Moving is possible here because the sort, which reads the fire times through pending_, is
    // finished, and the old list is replaced as a whole just below.
    for (size_t i = 0; i < pending_.size(); ++i)
        if (kept[i]) latest.push_back(std::move(pending_[i]));
    pending_ = std::move(latest);
    unstored_ = true;
}

void LocalNotifications::Store() {
    // Cleared whatever the outcome of the write. Each write carries both lists in full, so a later
    // one includes everything from before it.
    unstored_ = false;
    json channels = json::array();
    for (const NotificationChannel& channel : channels_)
        channels.push_back(ChannelJson(channel));
    json pending = json::array();
    for (const PendingNotification& entry : pending_)
        pending.push_back(PendingJson(entry));
    // A result that reports held() gets no warning here; other failures are logged and the lists
    // in memory stay as they are.
    if (const FileResult written = File().Store({{"channels", channels}, {"pending", pending}});
        !written && !written.held())
        log_.Warning(written.why());
}

bool LocalNotifications::HasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&id](const NotificationChannel& known) { return known.id == id; });
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    // The first registration of an id wins: registering it again with another name or importance
    // changes nothing and writes nothing.
    if (HasChannel(channel.id)) return;
    channels_.push_back(channel);
    // Written at once, unlike a sent notification. Since Store writes both lists, sends still
    // waiting for a pump go to disk with it.
    Store();
}

void LocalNotifications::Send(const ScheduledNotification& notification,
                              const std::string& channel) {
    // As on a phone, a notification on a channel never registered is dropped without a word.
    if (!HasChannel(channel)) {
        ++dropped_;
        return;
    }
    pending_.push_back({notification, channel, clock_.Now()});
    // The list never holds more than kMaxPending before the push, so removing one entry is enough.
    // The new entry takes part: if it is due before the 1000 others, it is the one removed. Among
    // equal times min_element picks the first, which is the one sent earliest.
    if (pending_.size() > kMaxPending) {
        const auto earliest =
            std::min_element(pending_.begin(), pending_.end(),
                             [](const PendingNotification& a, const PendingNotification& b) {
                                 return a.notification.fireTime.utc < b.notification.fireTime.utc;
                             });
        pending_.erase(earliest);
    }
    // On disk at the next pump, which comes before the game has quit (the frame loop's, or
    // the last one at quit), in one write for every notification sent in between.
    unstored_ = true;
}

void LocalNotifications::Pump() {
    // The time is read once so that the check, the delivery loop and the erase below agree on what
    // is due. With separate readings, an entry falling due between them could be erased without
    // having been delivered.
    const WallTime now = clock_.Now();
    // An expired notice is hidden before new ones are delivered; done afterwards, the old deadline
    // could hide a notice that has just been shown.
    if (noticeUntil_ && now.utc >= *noticeUntil_) {
        noticeUntil_.reset();
        if (scene_) ShowOverlay(*scene_, kOverlay, false);
    }
    const auto due = [&now](const PendingNotification& p) {
        return p.notification.fireTime.utc <= now.utc;
    };
    // With nothing due, the file is touched only if something changed since the last write, so an
    // idle pump costs no disk access.
    if (std::none_of(pending_.begin(), pending_.end(), due)) {
        if (unstored_) Store();
        return;
    }
    // Goes in sent order, not by due time. When several are due in one pump, each is logged and
    // added to delivered_, but they share one overlay, so the last of them is what stays on
    // screen.
    for (const PendingNotification& entry : pending_)
        if (due(entry)) {
            log_.Line("notification: " + entry.notification.title + ": " + entry.notification.text);
            delivered_.push_back(entry);
            ShowNotice(entry);
        }
    std::erase_if(pending_, due);
    Store();
}

void LocalNotifications::ShowNotice(const PendingNotification& due) {
    // Without a scene the entry still counts as delivered: Pump has logged it and will erase it.
    if (!scene_) return;
    if (!FindOverlay(*scene_, kOverlay)) {
        GameObject& panel = BuildOverlay(*scene_, kOverlay, {1000, 260});
        // Positions count from the centre, upwards. With a parent 1920 high the panel's centre is
        // at 960 - 200 = 760, and its top edge at 760 + 130 = 890, which is 70 below the top.
        panel.transform.position = {0, panel.parent()->transform.size.y / 2 - 200, 0};
        OverlayText(panel, "NoticeTitle", {0, 50}, {940, 70}, 46, TextAlign::Left);
        OverlayText(panel, "NoticeText", {0, -45}, {940, 110}, 34, TextAlign::Left);
        // The notice covers only its strip: the game goes on beneath it.
        panel.parent()->GetComponent<Image>()->color = {0, 0, 0, 0};
        panel.parent()->GetComponent<Image>()->raycastTarget = false;
    }
    GameObject& panel = *FindOverlay(*scene_, kOverlay)->children().front();
    // The children are reached by index, in the order they were added above: title first, then
    // text. Adding another child before them would put the words in the wrong place.
    panel.children()[0]->GetComponent<Text>()->text = due.notification.title;
    panel.children()[1]->GetComponent<Text>()->text =
        BrokenIntoLines(due.notification.text, kNoticeLineCharacters);
    ShowOverlay(*scene_, kOverlay, true);
    // Each notice starts the time anew: shown at 12:00:00, it is hidden by the first pump at or
    // after 12:00:05, unless another notice has moved the deadline.
    noticeUntil_ = clock_.Now().utc + seconds(kNoticeSeconds);
}
