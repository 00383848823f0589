#include "bench/soak_player.h"

#include <algorithm>
#include <vector>

#include "economy/deal_object.h"
#include "economy/deals_container.h"
#include "economy/flying_bonus.h"
#include "economy/upgrade.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui.h"
#include "state/save_script.h"
#include "videos/video_handler.h"
#include "videos/video_swipe.h"

namespace {

// Where the finger taps the video in view: the middle of the screen, on the clip.
constexpr Vec2 kFeedPoint{540, 960};
// Every so many minutes the player withdraws, publishes and swipes.
constexpr uint64_t kWithdrawEvery = 5;
constexpr uint64_t kPublishEvery = 10;
constexpr uint64_t kSwipeEvery = 3;
// At most this many upgrades and offers in one visit of their panel.
constexpr int kBuysPerVisit = 5;

bool Calls(const Button& button, const std::string& operation) {
    const auto& listeners = button.listeners();
    return std::any_of(listeners.begin(), listeners.end(),
                       [&](const Button::Listener& l) { return l.operation == operation; });
}

// The money the player may spend on upgrades and offers: it keeps the price of its next video
// (as the publishing screen shows it) in hand, or half its money while it has less than that.
float Spendable(Scene& scene, const SaveScript& state) {
    auto* screen = scene.FindComponent<VideoHandler>();
    const float nextVideo = screen ? screen->Cost() : 0;
    return state.money - std::min(nextVideo, state.money / 2);
}

bool Open(Scene& scene, const char* name) {
    const GameObject* object = scene.Find(name);
    return object && object->activeInHierarchy();
}

}  // namespace

SoakPlayer::SoakPlayer(HeadlessBackend& backend, uint64_t seed)
    : backend_(backend),
      runner_(
          backend.engine(), [&backend](float dt) { backend.Step(1, dt); }, output_),
      random_(seed) {}

std::string SoakPlayer::Run(const std::string& lines) {
    std::istringstream script(lines);
    std::ostringstream error;
    if (runner_.Run(script, "player", error) == 0) return {};
    std::string message = error.str();
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    return message;
}

std::string SoakPlayer::ControlSelector(const std::string& operation, const Button* button) const {
    int k = 0;
    for (const Button* control : backend_.scene().FindComponents<Button>())
        if (Calls(*control, operation)) {
            ++k;
            if (control == button) return "@" + operation + "#" + std::to_string(k);
        }
    return {};
}

std::string SoakPlayer::PlayMinute() {
    Scene& scene = backend_.scene();
    const uint64_t endFrame = scene.frameCount() + kFramesPerMinute;
    using Part = std::string (SoakPlayer::*)();
    for (Part part : {&SoakPlayer::ClosePopups, &SoakPlayer::Withdraw, &SoakPlayer::Publish,
                      &SoakPlayer::BuyUpgrades, &SoakPlayer::SignDeals, &SoakPlayer::Swipe})
        if (std::string fault = (this->*part)(); !fault.empty()) return fault;
    if (scene.frameCount() > endFrame) return "the minute's turn took more than a minute";
    const std::string fault = TapUntil(endFrame);
    ++minute_;
    return fault;
}

// A popup that has just appeared ignores presses for half a second: the player waits that out.
std::string SoakPlayer::ClosePopups() {
    Scene& scene = backend_.scene();
    SaveScript& state = *scene.FindComponent<SaveScript>();
    std::string fault;
    if (Open(scene, "bonus_UI")) {
        const float before = state.money;
        fault = Run("frames 31\ntap @BonusHandler.WithoutAD\nframes 30");
        if (state.money > before) ++tally_.bonusesCaught;
    }
    // The invitation to the studio's other games comes on a timer of its own.
    if (fault.empty() && Open(scene, "SocialPopup"))
        fault = Run("frames 31\ntap @SocialHandler.CloseUI\nframes 30");
    return fault;
}

std::string SoakPlayer::Withdraw() {
    SaveScript& state = *backend_.scene().FindComponent<SaveScript>();
    if (minute_ % kWithdrawEvery != 0 || state.SumOfViews() <= 0) return {};
    const float before = state.money;
    // Two withdrawals in ten offer the salary in the revenue popup, which the player takes.
    std::string fault =
        Run("tap @SaveScript.WithdrawMoney\nframes 31\n"
            "tap @RevenueHandler.BackAndTakeWithoutAD\nframes 30");
    if (state.money > before) ++tally_.withdrawals;
    return fault;
}

std::string SoakPlayer::Publish() {
    Scene& scene = backend_.scene();
    SaveScript& state = *scene.FindComponent<SaveScript>();
    if (minute_ % kPublishEvery != 0) return {};
    if (auto fault = Run("tap @VideoHandler.VideoIn\nframes 30"); !fault.empty()) return fault;
    // One of the types the player's level opens, drawn at random.
    std::vector<int> open;
    const auto& types = scene.FindAll("ChooseVid");
    for (size_t k = 0; k < types.size(); ++k)
        if (const auto* button = types[k]->GetComponent<Button>(); button && button->CanPress())
            open.push_back(static_cast<int>(k) + 1);
    if (open.empty()) return "the publishing screen offers no video type to choose";
    const int type = open[random_() % open.size()];
    const size_t before = state.videos.size();
    // A press of Publish short of the price does nothing; the player then cancels.
    std::string fault = Run("tap ChooseVid#" + std::to_string(type) +
                            "\ntype DescriptionInput Soak video " + std::to_string(before + 1) +
                            "\nframes 1\ntap PublishButton\nframes 60\n"
                            "tap @VideoHandler.VideoOut\nframes 30\n"
                            "tap @PanelHandler.ClickHome\nframes 30");
    tally_.videosPublished += state.videos.size() - before;
    return fault;
}

std::string SoakPlayer::BuyUpgrades() {
    Scene& scene = backend_.scene();
    SaveScript& state = *scene.FindComponent<SaveScript>();
    const std::vector<Upgrade*> rows = scene.FindComponents<Upgrade>();
    // The cheapest row the player can buy now, or none.
    const auto cheapest = [&]() -> Upgrade* {
        Upgrade* best = nullptr;
        for (Upgrade* row : rows)
            if (row->requiredLevel() <= state.level && row->cost() <= Spendable(scene, state) &&
                (!best || row->cost() < best->cost()))
                best = row;
        return best;
    };
    if (!cheapest()) return {};
    const auto levels = [&] {
        uint64_t sum = 0;
        for (const Upgrade* row : rows)
            sum += static_cast<uint64_t>(row->level());
        return sum;
    };
    const uint64_t before = levels();
    std::string fault = Run("tap @PanelHandler.ClickUpgrades\nframes 30");
    for (int n = 0; n < kBuysPerVisit && fault.empty(); ++n) {
        Upgrade* row = cheapest();
        if (!row) break;
        const std::string control = ControlSelector("Upgrade.Buy", row->b[0]);
        if (control.empty()) return "an upgrade row has no buy control";
        fault = Run("tap " + control + "\nframes 2");
    }
    tally_.upgradesBought += levels() - before;
    if (fault.empty()) fault = Run("tap @PanelHandler.ClickHome\nframes 30");
    return fault;
}

std::string SoakPlayer::SignDeals() {
    Scene& scene = backend_.scene();
    SaveScript& state = *scene.FindComponent<SaveScript>();
    auto* offers = scene.FindComponent<DealsContainer>();
    if (!offers) return "the scene has no sponsor offers";
    const auto affordable = [&]() -> DealObject* {
        for (DealObject* offer : offers->listOfDeals)
            if (offer->cost <= Spendable(scene, state)) return offer;
        return nullptr;
    };
    if (!affordable()) return {};
    std::string fault = Run("tap @PanelHandler.ClickDeals\nframes 30");
    for (int n = 0; n < kBuysPerVisit && fault.empty(); ++n) {
        DealObject* offer = affordable();
        if (!offer) break;
        const std::string control = ControlSelector("DealObject.SignDeal", offer->b);
        if (control.empty()) return "a sponsor offer has no sign control";
        fault = Run("tap " + control + "\nframes 2");
        const auto& list = offers->listOfDeals;
        if (std::find(list.begin(), list.end(), offer) != list.end())
            return fault.empty() ? "a sponsor offer the player can pay for stays after " + control
                                 : fault;
        ++tally_.dealsSigned;
    }
    if (fault.empty()) fault = Run("tap @PanelHandler.ClickHome\nframes 30");
    return fault;
}

std::string SoakPlayer::Swipe() {
    Scene& scene = backend_.scene();
    const size_t videos = scene.FindComponent<SaveScript>()->videos.size();
    auto* feed = scene.FindComponent<VideoSwipe>();
    if (minute_ % kSwipeEvery != 0 || videos < 2 || !feed) return {};
    // Down the feed to the oldest video, then back up to the newest, and so on.
    const int current = feed->CurrentVideo();
    if (swipingToOlder_ && current >= static_cast<int>(videos)) swipingToOlder_ = false;
    if (!swipingToOlder_ && current <= 1) swipingToOlder_ = true;
    // The finger moves up to bring the next older video in.
    std::string fault = Run(swipingToOlder_ ? "drag 540 500 540 1400 12\nframes 40"
                                            : "drag 540 1400 540 500 12\nframes 40");
    if (feed->CurrentVideo() != current) ++tally_.swipes;
    return fault;
}

std::string SoakPlayer::TapUntil(uint64_t endFrame) {
    Scene& scene = backend_.scene();
    Input& input = backend_.engine().input;
    SaveScript& state = *scene.FindComponent<SaveScript>();
    // The minute's pace: one idle minute in eight, else one to five taps a second.
    const int pace = random_() % 8 == 0 ? 0 : 1 + static_cast<int>(random_() % 5);
    const uint64_t every = pace ? 60 / pace : SoakPlayer::kFramesPerMinute;
    uint64_t landed = 0, tried = 0, nextLook = scene.frameCount();
    std::string missedOn;
    while (scene.frameCount() < endFrame) {
        if (backend_.engine().quitting()) return "the game quit by itself";
        // Once a second the player looks for a flying bonus, and catches it.
        if (scene.frameCount() >= nextLook && endFrame - scene.frameCount() > 60) {
            nextLook = scene.frameCount() + 60;
            if (scene.FindComponent<FlyingBonus>()) {
                const float before = state.money;
                if (auto fault = Run("tap @FlyingBonus.Click\nframes 30\n"
                                     "tap @BonusHandler.WithoutAD\nframes 30");
                    !fault.empty())
                    return fault;
                if (state.money > before) ++tally_.bonusesCaught;
                continue;
            }
        }
        if (pace && !state.videos.empty()) {
            ++tried;
            const Button* control = input.ControlAt(kFeedPoint);
            if (control && Calls(*control, "VideoObject.Click")) {
                input.Tap(kFeedPoint);
                ++landed;
            } else {
                if (missedOn.empty()) {
                    const GameObject* top = input.TopmostAt(kFeedPoint);
                    missedOn = top ? top->name() : "nothing";
                }
                // A popup that opened by itself covers the feed: the player deals with it.
                if (endFrame - scene.frameCount() > 60)
                    if (auto fault = ClosePopups(); !fault.empty()) return fault;
            }
        }
        backend_.Step(static_cast<int>(std::min(every, endFrame - scene.frameCount())));
    }
    tally_.taps += landed;
    if (tried > 0 && landed == 0)
        return "no tap of game minute " + std::to_string(minute_ + 1) +
               " reached the video in view; the finger lands on " + missedOn;
    return {};
}
