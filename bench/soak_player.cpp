#include "bench/soak_player.h"

#include <algorithm>
#include <vector>

#include "app/selector.h"
#include "economy/deal_object.h"
#include "economy/deals_container.h"
#include "economy/flying_bonus.h"
#include "economy/upgrade.h"
#include "platform/core/ui.h"
#include "platform/headless/headless_backend.h"
#include "state/save_script.h"
#include "videos/vid_choose.h"
#include "videos/video_handler.h"
#include "videos/video_swipe.h"

namespace {

// Where the finger taps the video in view: the middle of the screen, on the clip.
constexpr Vec2 kFeedPoint{540, 960};
// The frames of the game's opening, before its controls are all on the screen.
constexpr uint64_t kOpeningFrames = 30;
bool Calls(const Button& button, const std::string& operation) {
    const auto& listeners = button.listeners();
    return std::any_of(listeners.begin(), listeners.end(),
                       [&](const Button::Listener& l) { return l.operation == operation; });
}

bool Open(Scene& scene, const char* name) {
    const GameObject* object = scene.Find(name);
    return object && object->activeInHierarchy();
}

// Whether a finger on the control's centre would touch it, nothing over it.
bool Reachable(const Engine& engine, const std::string& selector) {
    std::string ignored;
    const Button* button = SelectControl(engine.scene, selector, ignored);
    return button && engine.input.Reaches(*button);
}

}  // namespace

SoakPlayer::SoakPlayer(HeadlessBackend& backend, uint64_t seed, Rules rules)
    : backend_(backend),
      runner_(
          backend.engine(), [&backend](float dt) { backend.Step(1, dt); }, output_),
      random_(seed),
      rules_(rules) {}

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

float SoakPlayer::Spendable() const {
    Scene& scene = backend_.scene();
    const SaveScript& state = *scene.FindComponent<SaveScript>();
    auto* screen = scene.FindComponent<VideoHandler>();
    const float nextVideo = screen ? screen->Cost() : 0;
    // A player who weighs its purchases keeps money only for a type it has not published yet,
    // and only while that is within a few salaries' reach.
    if (rules_.weighsValue)
        return NewType() >= 0 && nextVideo <= state.money + rules_.savesSalaries * lastSalary_
                   ? state.money - nextVideo
                   : state.money;
    // Otherwise it keeps the next video's price in hand, or half its money while it has less.
    return state.money - std::min(nextVideo, state.money / 2);
}

float SoakPlayer::Value(const Upgrade& row) const {
    if (!rules_.weighsValue) return -row.cost();  // the cheapest first
    const SaveScript& state = *backend_.scene().FindComponent<SaveScript>();
    const float uses = row.upg == WhatUpgrade::perClick
                           ? static_cast<float>(rules_.pace)
                           : std::max<float>(1, static_cast<float>(state.videos.size()));
    return row.clickPower * uses / row.cost();
}

float SoakPlayer::VideoValue() const {
    Scene& scene = backend_.scene();
    auto* screen = scene.FindComponent<VideoHandler>();
    const float price = screen ? screen->Cost() : 0;
    const float perSecond = scene.FindComponent<SaveScript>()->clickPowerPerSec;
    return price > 0 ? perSecond / price : perSecond;
}

Upgrade* SoakPlayer::BestRow(bool payable) const {
    Scene& scene = backend_.scene();
    const SaveScript& state = *scene.FindComponent<SaveScript>();
    const float spendable = Spendable();
    Upgrade* found = nullptr;
    for (Upgrade* row : scene.FindComponents<Upgrade>())
        if (row->requiredLevel() <= state.level && (!payable || row->cost() <= spendable) &&
            (!found || Value(*row) > Value(*found)))
            found = row;
    return found;
}

int SoakPlayer::NewType() const {
    Scene& scene = backend_.scene();
    const SaveScript& state = *scene.FindComponent<SaveScript>();
    for (const VidChoose* button : scene.FindComponents<VidChoose>()) {
        const bool published = std::any_of(state.videos.begin(), state.videos.end(),
                                           [&](const Video& v) { return v.Type == button->type; });
        if (button->requiredLevel <= state.level && button->requiredLevel >= 0 && !published)
            return button->type;
    }
    return -1;
}

std::string SoakPlayer::PlayTurn() {
    Scene& scene = backend_.scene();
    const uint64_t endFrame = scene.frameCount() + rules_.turnFrames;
    // The player starts once the game is on the screen, the publishing screen slid away.
    if (scene.frameCount() < kOpeningFrames) backend_.Step(kOpeningFrames - scene.frameCount());
    using Part = std::string (SoakPlayer::*)();
    for (Part part : {&SoakPlayer::ClosePopups, &SoakPlayer::Withdraw, &SoakPlayer::Publish,
                      &SoakPlayer::BuyUpgrades, &SoakPlayer::SignDeals, &SoakPlayer::Swipe})
        if (std::string fault = (this->*part)(); !fault.empty()) return fault;
    if (scene.frameCount() > endFrame) return "the turn's errands took longer than the turn";
    const std::string fault = TapUntil(endFrame);
    ++turn_;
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
    const uint64_t every =
        state.multiplier > 1 ? rules_.withdrawEveryWithMultiplier : rules_.withdrawEvery;
    if (turn_ % every != 0 || state.SumOfViews() <= 0) return {};
    const float before = state.money;
    std::string fault = Run("tap @SaveScript.WithdrawMoney\nframes 31");
    // Two withdrawals in ten offer the salary in the revenue popup, which the player takes.
    if (fault.empty() && Open(backend_.scene(), "RevenuePopup"))
        fault = Run("tap @RevenueHandler.BackAndTakeWithoutAD\nframes 30");
    if (state.money > before) {
        ++tally_.withdrawals;
        lastSalary_ = state.money - before;
    }
    return fault;
}

std::string SoakPlayer::Publish() {
    Scene& scene = backend_.scene();
    SaveScript& state = *scene.FindComponent<SaveScript>();
    if (turn_ % rules_.publishEvery != 0) return {};
    const int newType = NewType();
    if (rules_.weighsValue) {
        auto* screen = scene.FindComponent<VideoHandler>();
        const Upgrade* row = BestRow(false);
        const bool worth = newType >= 0 || !row || VideoValue() >= Value(*row);
        if (!screen || screen->Cost() > state.money || !worth) return {};
    }
    if (auto fault = Run("tap @VideoHandler.VideoIn\nframes 30"); !fault.empty()) return fault;
    // One of the types the player's level opens (the new one, for a player after it): the
    // buttons stand by rising required level, as the script runner counts them.
    std::vector<int> open;
    int wanted = 0;
    const auto& types = scene.FindAll("ChooseVid");
    for (size_t k = 0; k < types.size(); ++k)
        if (const auto* button = types[k]->GetComponent<Button>(); button && button->CanPress()) {
            open.push_back(static_cast<int>(k) + 1);
            if (const auto* choice = types[k]->GetComponent<VidChoose>();
                choice && choice->type == newType)
                wanted = open.back();
        }
    if (open.empty()) return "the publishing screen offers no video type to choose";
    const int type = !rules_.weighsValue ? open[random_() % open.size()]
                     : wanted            ? wanted
                                         : open.back();
    const size_t before = state.videos.size();
    const std::string choice = "ChooseVid#" + std::to_string(type);
    if (auto fault = ScrollIntoView(choice); !fault.empty()) return fault;
    std::string fault =
        Run("tap " + choice + "\ntype DescriptionInput Soak video " + std::to_string(before + 1) +
            "\nframes 1\ntap PublishButton\nframes 60");
    // A press of Publish short of the price does nothing; the player then cancels.
    if (fault.empty() && Reachable(backend_.engine(), "@VideoHandler.VideoOut"))
        fault = Run("tap @VideoHandler.VideoOut\nframes 30");
    if (fault.empty()) fault = Run("tap @PanelHandler.ClickHome\nframes 30");
    tally_.videosPublished += state.videos.size() - before;
    if (state.videos.size() > before)
        purchases_.push_back("video " + std::to_string(state.videos.size()) + " (type " +
                             std::to_string(state.videos.back().Type + 1) + ")");
    return fault;
}

std::string SoakPlayer::ScrollIntoView(const std::string& selector) {
    constexpr int kMostDrags = 10;
    const Engine& engine = backend_.engine();
    for (int drag = 0; drag < kMostDrags; ++drag) {
        std::string error;
        const Button* button = SelectControl(engine.scene, selector, error);
        if (!button) return error;
        if (engine.input.Reaches(*button)) return {};
        const GameObject* list = &button->gameObject();
        while (list && !list->GetComponent<ScrollView>())
            list = list->parent();
        if (!list) return selector + " is out of reach, in no list";
        // The content follows the finger: a drag across the list's middle by the distance from
        // the control to that middle, at most most of the list's length, brings it closer.
        const Rect area = engine.input.AreaOf(*list);
        const Vec2 middle = area.Centre(), at = engine.input.AreaOf(button->gameObject()).Centre();
        const bool across = list->GetComponent<ScrollView>()->horizontal;
        const float most = 0.8f * (across ? area.width : area.height);
        const float move = std::clamp(across ? middle.x - at.x : middle.y - at.y, -most, most);
        const Vec2 step = across ? Vec2{move / 2, 0} : Vec2{0, move / 2};
        const auto point = [](Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
        if (auto fault = Run("drag " + point({middle.x - step.x, middle.y - step.y}) + " " +
                             point({middle.x + step.x, middle.y + step.y}) + " 12\nframes 2");
            !fault.empty())
            return fault;
    }
    return selector + " stays out of reach after " + std::to_string(kMostDrags) + " drags";
}

std::string SoakPlayer::BuyUpgrades() {
    Scene& scene = backend_.scene();
    const std::vector<Upgrade*> rows = scene.FindComponents<Upgrade>();
    // The row the player buys next, or none: none it can pay for, or the best one is worth
    // saving for.
    const auto next = [&]() -> Upgrade* {
        const Upgrade* wanted = BestRow(false);
        if (wanted && wanted->cost() > Spendable() &&
            wanted->cost() <= Spendable() + rules_.savesSalaries * lastSalary_)
            return nullptr;
        return BestRow(true);
    };
    if (!next()) return {};
    const auto levels = [&] {
        uint64_t sum = 0;
        for (const Upgrade* row : rows)
            sum += static_cast<uint64_t>(row->level());
        return sum;
    };
    const uint64_t before = levels();
    std::string fault = Run("tap @PanelHandler.ClickUpgrades\nframes 30");
    for (int n = 0; n < rules_.buysPerVisit && fault.empty(); ++n) {
        Upgrade* row = next();
        if (!row) break;
        const std::string control = ControlSelector("Upgrade.Buy", row->b[0]);
        if (control.empty()) return "an upgrade row has no buy control";
        if (auto fault = ScrollIntoView(control); !fault.empty()) return fault;
        const int level = row->level();
        fault = Run("tap " + control + "\nframes 2");
        if (row->level() > level)
            purchases_.push_back(row->upgradeName.at(0) + " " + std::to_string(row->level()));
    }
    tally_.upgradesBought += levels() - before;
    if (fault.empty()) fault = Run("tap @PanelHandler.ClickHome\nframes 30");
    return fault;
}

std::string SoakPlayer::SignDeals() {
    Scene& scene = backend_.scene();
    auto* offers = scene.FindComponent<DealsContainer>();
    if (!offers) return "the scene has no sponsor offers";
    const auto affordable = [&]() -> DealObject* {
        for (DealObject* offer : offers->listOfDeals)
            if (offer->cost <= Spendable()) return offer;
        return nullptr;
    };
    if (!affordable()) return {};
    std::string fault = Run("tap @PanelHandler.ClickDeals\nframes 30");
    for (int n = 0; n < rules_.buysPerVisit && fault.empty(); ++n) {
        DealObject* offer = affordable();
        if (!offer) break;
        const std::string control = ControlSelector("DealObject.SignDeal", offer->b);
        if (control.empty()) return "a sponsor offer has no sign control";
        if (auto fault = ScrollIntoView(control); !fault.empty()) return fault;
        const std::string sponsor = offer->name.at(0);
        fault = Run("tap " + control + "\nframes 2");
        const auto& list = offers->listOfDeals;
        if (std::find(list.begin(), list.end(), offer) != list.end())
            return fault.empty() ? "a sponsor offer the player can pay for stays after " + control
                                 : fault;
        ++tally_.dealsSigned;
        purchases_.push_back("deal " + sponsor);
    }
    if (fault.empty()) fault = Run("tap @PanelHandler.ClickHome\nframes 30");
    return fault;
}

std::string SoakPlayer::Swipe() {
    Scene& scene = backend_.scene();
    const size_t videos = scene.FindComponent<SaveScript>()->videos.size();
    auto* feed = scene.FindComponent<VideoSwipe>();
    if (turn_ % rules_.swipeEvery != 0 || videos < 2 || !feed) return {};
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
    // The turn's pace: one idle turn in eight, else one to five taps a second, unless the rules
    // fix it.
    const int pace = rules_.pace          ? rules_.pace
                     : random_() % 8 == 0 ? 0
                                          : 1 + static_cast<int>(random_() % 5);
    const uint64_t every = pace ? 60 / pace : rules_.turnFrames;
    uint64_t landed = 0, tried = 0, nextLook = scene.frameCount();
    std::string missedOn;
    while (scene.frameCount() < endFrame) {
        if (backend_.engine().quitting()) return "the game quit by itself";
        // Once a second the player looks for a flying bonus, and catches it.
        if (scene.frameCount() >= nextLook && endFrame - scene.frameCount() > 60) {
            nextLook = scene.frameCount() + 60;
            // One still coming in from the edge, or behind a popup, waits for the next look.
            const auto* bonus = scene.FindComponent<FlyingBonus>();
            const auto* catchIt = bonus ? bonus->gameObject().GetComponent<Button>() : nullptr;
            if (catchIt && input.Reaches(*catchIt)) {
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
        return "no tap of turn " + std::to_string(turn_ + 1) +
               " reached the video in view; the finger lands on " + missedOn;
    return {};
}
