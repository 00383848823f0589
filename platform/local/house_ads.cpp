#include "platform/local/house_ads.h"

#include <algorithm>
#include <cmath>

#include "platform/core/press_pop.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "platform/local/service_texts.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace {

// Above every panel and popup of the game; the video above the banner.
constexpr int kBannerOrder = 1000;
constexpr int kOverlayOrder = 1010;

const Color kOverlayBack{0.03f, 0.03f, 0.06f, 1};
const Color kTrack{0.17f, 0.17f, 0.24f, 1};
const Color kInk{0.96f, 0.96f, 0.97f, 1};
const Color kMuted{0.6f, 0.6f, 0.69f, 1};
const Color kAccent{0.996f, 0.173f, 0.333f, 1};
const Color kTeal{0.145f, 0.957f, 0.933f, 1};
const Color kStripBack{0.12f, 0.12f, 0.18f, 1};

GameObject& Child(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                  Vec2 size) {
    GameObject& child = parent.AddChild(name);
    child.transform.anchor = anchor;
    child.transform.position = {position.x, position.y, 0};
    child.transform.size = size;
    return child;
}

Image& Box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
           Color color) {
    Image& image = Child(parent, name, anchor, position, size).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Line(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, std::string text,
           float fontSize, Color color) {
    Text& line = Child(parent, name, {0.5f, 0.5f}, position, size).AddComponent<Text>();
    line.text = std::move(text);
    line.fontSize = fontSize;
    line.color = color;
    return line;
}

// The countdown in the player's words, its "{s}" standing for the whole seconds left.
std::string CountdownText(const Scene& scene, float seconds) {
    std::string text = ServiceText(scene, "ads.countdown", "Reward in {s} s");
    const std::string left = std::to_string(static_cast<int>(std::ceil(seconds)));
    if (const size_t at = text.find("{s}"); at != std::string::npos) text.replace(at, 3, left);
    return text;
}

}  // namespace

// A banner remembers its unit; the strip shows once any banner has loaded.
class HouseAds::Banner final : public BannerView {
public:
    Banner(HouseAds& ads, std::string unit) : unit(std::move(unit)), ads_(ads) {}
    // As quick as the service's rewarded loads.
    void LoadAd(const AdRequest&) override { loadEndsAt = ads_.scene_.time() + ads_.loadSeconds; }

    std::string unit;
    double loadEndsAt = -1;  // scene time; -1 before the load is asked for
    bool loaded = false;

private:
    HouseAds& ads_;
};

HouseAds::HouseAds(Scene& scene) : scene_(scene) {}
HouseAds::~HouseAds() = default;

void HouseAds::Initialize(std::function<void()> done) {
    if (!overlay_) BuildOverlay();  // hidden until a video is shown
    if (done) initialized_.push_back(std::move(done));
}

BannerView& HouseAds::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
    banners_.push_back(std::make_unique<Banner>(*this, adUnitId));
    if (!strip_) BuildBannerStrip();  // made now, so the frames that show it make nothing
    return *banners_.back();
}

void HouseAds::LoadAd(const AdRequest&, const std::string& adUnitId) {
    rewardedUnit_ = adUnitId;
    if (loaded_ || loading() || showing()) return;  // one video at a time
    loadEndsAt_ = scene_.time() + loadSeconds;
}

void HouseAds::AttachRewarded(RewardHandler handler) {
    handlers_.push_back(std::move(handler));
}

void HouseAds::DetachRewarded(const RewardHandler& handler) {
    const auto at = std::find(handlers_.begin(), handlers_.end(), handler);
    if (at != handlers_.end()) handlers_.erase(at);
}

void HouseAds::Show() {
    if (!loaded_ || showing()) return;
    loaded_ = false;
    showEndsAt_ = scene_.time() + videoSeconds;
    if (!overlay_) BuildOverlay();  // shown before the service was started
    ShowProgress();
    overlay_->SetActive(true);
}

void HouseAds::Close() {
    if (showing()) EndShow();
}

float HouseAds::secondsLeft() const {
    return showing() ? static_cast<float>(std::max(0.0, showEndsAt_ - scene_.time())) : 0;
}

std::string HouseAds::bannerUnit() const {
    return banners_.empty() ? std::string() : banners_.back()->unit;
}

bool HouseAds::bannerShown() const {
    return strip_ && strip_->activeSelf();
}

void HouseAds::Pump() {
    for (auto& done : std::exchange(initialized_, {}))
        done();
    if (const auto* words = scene_.FindComponent<ServiceTexts>();
        words && words->gameObject().id() != wordsFrom_)
        ApplyWords();
    const double now = scene_.time();
    if (loading() && now >= loadEndsAt_) {
        loadEndsAt_ = -1;
        loaded_ = true;
    }
    for (auto& banner : banners_)
        if (!banner->loaded && banner->loadEndsAt >= 0 && now >= banner->loadEndsAt) {
            banner->loaded = true;
            strip_->SetActive(true);
        }
    if (!showing()) return;
    if (now < showEndsAt_) {
        ShowProgress();
        return;
    }
    EndShow();
    ++rewardsRaised_;
    // A handler may attach or detach others: the notice goes to those listening now.
    const std::vector<RewardHandler> listening = handlers_;
    for (const RewardHandler& handler : listening)
        if (handler.call) handler.call(this, reward);
}

void HouseAds::ShowProgress() {
    countdown_->text = CountdownText(scene_, secondsLeft());
    const float track = played_->parent()->transform.size.x;
    const float share = videoSeconds > 0 ? 1 - secondsLeft() / videoSeconds : 1;
    played_->transform.size.x = track * std::clamp(share, 0.f, 1.f);
}

void HouseAds::EndShow() {
    showEndsAt_ = -1;
    if (overlay_) overlay_->SetActive(false);
}

// The video: the game's own advert over the whole screen, a countdown, and a close control.
void HouseAds::BuildOverlay() {
    // Laid out for a screen 1080 pixels across, as the game is, and scaled to this one.
    const Vec2 screen = LayoutSize(scene_.platform().screen);
    const float scale = LayoutScale(scene_.platform().screen);
    overlay_ = &scene_.Instantiate(
        [&](GameObject& root) {
            root.transform.size = screen;
            root.transform.scale = {scale, scale, 1};
            root.AddComponent<PanelLayer>().sortingOrder = kOverlayOrder;
            GameObject& back =
                Box(root, "HouseAdBack", {0.5f, 0.5f}, {0, 0}, screen, kOverlayBack).gameObject();
            Worded(Line(back, "HouseAdTag", {0, screen.y / 2 - 120}, {600, 50}, "", 34, kMuted),
                   "ads.tag", "HOUSE AD");
            Image& logo = Box(back, "HouseAdLogo", {0.5f, 0.5f}, {0, 330}, {320, 320}, kAccent);
            logo.cornerRadius = 80;
            logo.raycastTarget = false;
            Image& play =
                Box(logo.gameObject(), "HouseAdPlay", {0.5f, 0.5f}, {0, 0}, {170, 170}, kInk);
            play.sprite = "icon:video-camera";
            play.preserveAspect = true;
            play.raycastTarget = false;
            Line(back, "HouseAdTitle", {0, 60}, {1000, 110}, "Zumbly Clicker", 92, kInk).bold =
                true;
            Worded(Line(back, "HouseAdLine", {0, -50}, {1000, 60}, "", 48, kTeal), "ads.line",
                   "Publish. Tap. Go viral.");
            Worded(Line(back, "HouseAdHint", {0, -140}, {1000, 50}, "", 36, kMuted), "ads.hint",
                   "Watch to the end for your reward");
            countdown_ = &Line(back, "HouseAdCountdown", {0, -320}, {800, 90}, "", 64, kInk);
            countdown_->bold = true;
            // How much of the video has played, filling from the left.
            Image& track =
                Box(back, "HouseAdTrack", {0.5f, 0}, {0, 90}, {screen.x - 160, 12}, kTrack);
            track.raycastTarget = false;
            Image& played =
                Box(track.gameObject(), "HouseAdPlayed", {0, 0.5f}, {0, 0}, {0, 12}, kAccent);
            played.raycastTarget = false;
            played.gameObject().transform.pivot = {0, 0.5f};
            played_ = &played.gameObject();
            Image& close = Box(back, "HouseAdClose", {1, 1}, {-90, -90}, {110, 110}, kStripBack);
            close.cornerRadius = 55;
            Button& closing = close.gameObject().AddComponent<Button>();
            closing.AddListener("HouseAds.Close", [this] { Close(); });
            GivePressPop(closing);
            Image& cross =
                Box(close.gameObject(), "HouseAdCloseIcon", {0.5f, 0.5f}, {0, 0}, {50, 50}, kInk);
            cross.sprite = "icon:times";
            cross.raycastTarget = false;
        },
        "HouseAdOverlay");
    overlay_->SetActive(false);
    scene_.KeepAcrossLoads(*overlay_);
    ApplyWords();
}

// The strip at the foot of the screen, hidden until a banner has loaded; the game keeps that
// strip free of its controls.
void HouseAds::BuildBannerStrip() {
    const float width = kLayoutWidth;
    const float scale = LayoutScale(scene_.platform().screen);
    strip_ = &scene_.Instantiate(
        [&](GameObject& root) {
            root.transform.anchor = {0.5f, 0};
            root.transform.position = {0, kStandardBannerHeight / 2 * scale, 0};
            root.transform.size = {width, kStandardBannerHeight};
            root.transform.scale = {scale, scale, 1};
            root.AddComponent<PanelLayer>().sortingOrder = kBannerOrder;
            root.AddComponent<Image>().color = kStripBack;
            Image& mark = Box(root, "HouseBannerMark", {0, 0.5f}, {90, 0}, {84, 84}, kAccent);
            mark.cornerRadius = 20;
            mark.raycastTarget = false;
            // Sized for a screen 1080 wide; a narrower one takes the line a size smaller. It
            // ends short of the tag, which is wider in Polish ("REKLAMA").
            const float lineWidth = width - 360;
            Text& line = Line(root, "HouseBannerText", {10, 0}, {lineWidth, 60}, "",
                              38 * std::min(1.f, lineWidth / 820), kInk);
            line.alignment = TextAlign::Left;
            Worded(line, "ads.banner", "Zumbly Clicker: publish, tap, go viral");
            Worded(Line(root, "HouseBannerTag", {width / 2 - 85, 30}, {150, 30}, "", 24, kMuted),
                   "ads.bannerTag", "AD");
        },
        "HouseAdBanner");
    strip_->SetActive(false);
    scene_.KeepAcrossLoads(*strip_);
    ApplyWords();
}

void HouseAds::Worded(Text& text, std::string key, std::string english) {
    worded_.push_back({&text, std::move(key), std::move(english)});
}

// The overlay and the strip live across scene loads; their words follow the language of the
// scene that is there now.
void HouseAds::ApplyWords() {
    const auto* words = scene_.FindComponent<ServiceTexts>();
    wordsFrom_ = words ? words->gameObject().id() : 0;
    for (const WordedText& w : worded_)
        w.text->text = ServiceText(scene_, w.key, w.english);
}
