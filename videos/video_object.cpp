#include "videos/video_object.h"

#include "platform/base/utf8.h"
#include "platform/browser.h"
#include "platform/core/animation.h"
#include "platform/core/input.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/video.h"
#include "shell/panel_navigation.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "state/touch_effect.h"
#include "videos/card_links.h"
#include "videos/video_handler.h"

namespace {

// The picture a clip plays into: 720 x 1080 (the device keeps 32-bit colour, 16-bit depth).
constexpr int kTargetWidth = 720;
constexpr int kTargetHeight = 1080;

// Null both when no object has the name and when the object lacks the component, so callers need a
// single check.
template <typename T>
T* ComponentOn(Scene& scene, std::string_view name) {
    GameObject* object = scene.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

VideoObject::VideoObject() = default;
VideoObject::~VideoObject() = default;

std::vector<Field> VideoObject::PublicFields() {
    std::vector<Field> fields = {
        {"VideoNum", &VideoNum},  {"followersPerClick", &followersPerClick},
        {"link", &link},          {"randomize", &randomize},
        {"playerOn", &playerOn_},
    };
    // The bound record's fields, so a script can read what a tap did.
    if (v) {
        // These pointers lead straight into the bound record, so the list has to be fetched again
        // after LoadVideo binds another one.
        fields.push_back({"Type", &v->Type});
        fields.push_back({"Likes", &v->Likes});
        fields.push_back({"Comments", &v->Comments});
        fields.push_back({"Shares", &v->Shares});
        fields.push_back({"Views", &v->Views});
        fields.push_back({"IsFollowed", &v->IsFollowed});
        fields.push_back({"ViewsUnWithdrawed", &v->ViewsUnWithdrawed});
        if (v->Description) fields.push_back({"Description", &v->Description});
    }
    return fields;
}

void VideoObject::OnFieldSet() {
    if (GameManager) GameManager->RecountUnwithdrawnViews();
}

// A card that is still far away stays unbuilt here; SetNearView builds it on its first approach.
void VideoObject::Awake() {
    if (nearView_) BuildContents();
}

void VideoObject::BuildContents() {
    built_ = true;
    if (contents && *contents) scene().Fill(gameObject(), *contents);
    // The player draws into rt and rawImage shows it. Both get a bare pointer, while rt keeps the
    // ownership.
    rt = std::make_unique<RenderTexture>(kTargetWidth, kTargetHeight);
    if (videoPlayer) videoPlayer->targetTexture = rt.get();
    if (rawImage) rawImage->texture = rt.get();
    CheckResolution();
    if (v) LoadVideo();  // the clip and its size for the record bound before
}

void VideoObject::Start() {
    InvokeRepeating([this] { ClickPerSec(); }, 0, 1);
}

void VideoObject::Update(float) {
    if (nearView_) UpdateNumbers();
    if (videoPlayer && playerOn_ && !videoPlayer->isPlaying()) videoPlayer->Play();
    // The card sleeps only when it is neither near nor playing; SetNearView and SwitchPlayer wake
    // it when their flag turns on.
    if (!nearView_ && !playerOn_) SleepUpdates();
}

void VideoObject::SetNearView(bool near) {
    // A repeated value ends here, so the building and refreshing below happen only on a change.
    if (near == nearView_) return;
    nearView_ = near;
    if (!near) return;
    if (!built_) BuildContents();
    WakeUpdates();
    UpdateNumbers();  // current in the very frame it comes near, whatever the pass has done
    CheckHeart();
}

void VideoObject::SetPos(int i, int arrLength) {
    // One screen apart, in the interface's units: 1920 on a 1080 x 1920 screen.
    const int screenHeight = static_cast<int>(LayoutSize(platform().screen).y);
    gameObject().transform.position = {0, static_cast<float>(-(i * screenHeight)), 0};
    VideoNum = arrLength;
    LoadVideo();
    if (!nearView_) return;  // formatted when it comes near
    UpdateNumbers();
    CheckHeart();
}

void VideoObject::OnDestroy() {
    Unbind();
}

void VideoObject::Unbind() {
    if (v && GameManager) GameManager->HideFromCard(*v);
    v = nullptr;
}

void VideoObject::LoadVideo() {
    Unbind();
    vids = ComponentOn<VideoHandler>(scene(), "Vids");
    GameManager = ComponentOn<SaveScript>(scene(), "GameManager");
    booster_ = ComponentOn<TapBooster>(scene(), "eCPM");
    if (!GameManager || VideoNum < 0 || static_cast<size_t>(VideoNum) >= GameManager->videos.size())
        return;  // no record here: the card stays unbound
    v = &GameManager->videos[static_cast<size_t>(VideoNum)];
    GameManager->ShowOnCard(*v);
    // A type the catalogue does not have (a save of a newer build) keeps the card's defaults.
    if (!vids || v->Type < 0 || static_cast<size_t>(v->Type) >= vids->vids.size()) return;
    const VideoToChoose& type = vids->vids[static_cast<size_t>(v->Type)];
    if (rawImage) rawImage->gameObject().transform.size = type.videoSize;
    if (videoPlayer) videoPlayer->url = type.video;
    link = type.creditsLink;
}

void VideoObject::UpdateNumbers() {
    if (!v || !GameManager) return;
    ShowCount(Likes, likesShown_, v->Likes);
    ShowCount(Comments, commentsShown_, v->Comments);
    ShowCount(Shares, sharesShown_, v->Shares);
    ShowCount(Views, viewsShown_, v->Views);
    ShowUsername();
    ShowDescription();
}

void VideoObject::ShowUsername() {
    if (!Username) return;
    const std::string& name = GameManager->PlayerName;
    std::string& shown = Username->text;
    if (name.empty()) {
        if (shown != unnamedHandle) shown = unnamedHandle;
    } else if (shown.size() != name.size() + 1 || shown[0] != '@' ||
               shown.compare(1, std::string::npos, name) != 0) {
        shown = "@" + name;
    }
}

void VideoObject::ShowDescription() {
    const std::string_view description = *v->Description;  // empty when there is none
    // A description is written once, when the video is published: wrap it only then.
    if (!Description || (descriptionShown_ && shownDescription_ == description)) return;
    // The flag tells a label not yet written from one whose description is empty.
    descriptionShown_ = true;
    shownDescription_ = description;
    Description->text = WrapAtSpaces(description, static_cast<size_t>(descriptionLineCharacters));
}

void VideoObject::ShowCount(Text* text, ShownCount& shown, float value) {
    // Counts change a few times a second at most; formatting is the costly part of a frame.
    if (!text || (shown.shown && shown.value == value)) return;
    // The flag is needed beside the value, since a stored 0 alone could also mean that nothing has
    // been written yet.
    shown = {value, true};
    text->text = WordNotation(value, false);
}

void VideoObject::CheckHeart() {
    if (!v || !Heart) return;
    // Entry 0 of heart and c is the liked look, entry 1 the other.
    const size_t state = v->IsFollowed ? 0 : 1;
    Heart->sprite = heart[state];
    Heart->color = c[state];
}

// Adds p to four counters, each paid out on its own once it reaches its limit in GameManager. With
// likeMax 10 and taps of 4, the third tap brings likePower to 12, which adds 1.2 likes; below the
// limit the sum is kept for the next tap.
void VideoObject::IncreaseVideo(float p) {
    if (!v || !GameManager) return;
    likePower += p;
    commentsPower += p;
    sharesPower += p;
    followersPower += p;
    // A full counter pays its whole ratio, fractions included, and starts again from 0.
    if (const float r = likePower / GameManager->likeMax; r >= 1) {
        v->Likes += r;
        likePower = 0;
    }
    if (const float r = commentsPower / GameManager->commentsMax; r >= 1) {
        v->Comments += r;
        commentsPower = 0;
    }
    if (const float r = sharesPower / GameManager->sharesMax; r >= 1) {
        v->Shares += r;
        sharesPower = 0;
    }
    if (const float r = followersPower / GameManager->followersMax; r >= 1) {
        // Unlike the followers per tap in Click, these also go into currentFollows. ChangeProgress
        // comes after both additions, so it runs with the new values in place.
        GameManager->followers += r;
        GameManager->currentFollows += r;
        GameManager->ChangeProgress();
        followersPower = 0;
    }
}

void VideoObject::Click() {
    if (!v || !GameManager) return;
    if (booster_) booster_->Click();
    GameManager->statistics.CountTap();
    // Deal followers do not count toward the level.
    if (followersPerClick != 0) GameManager->followers += followersPerClick;
    v->Views += GameManager->clickPower;
    GameManager->AddUnwithdrawnViews(*v, GameManager->clickPower);
    IncreaseVideo(GameManager->clickPower);
}

void VideoObject::ClickParticles() {
    if (!v || !GameManager || !floatingText) return;
    // Over the feed and under every panel and popup; the effects' layer where there is none.
    GameObject* holder = scene().Find("FloatingTexts");
    if (!holder) holder = scene().Find("Particles");
    if (!holder) return;
    const Vec3 q = platform().input.ScreenToWorld(platform().input.lastTouch());
    Random& random = platform().random;
    const float dx = random.Range(-randomize, randomize);
    const float dy = random.Range(-randomize, randomize);
    // A quick tap after the last starts its text a step up and to the other side, so a burst
    // of taps fans out rather than piling onto one spot.
    const double now = scene().time();
    burstStep_ = now - lastTextAt_ < kBurstSeconds ? (burstStep_ + 1) % kBurstSteps : 0;
    lastTextAt_ = now;
    const float side = burstStep_ == 0 ? 0.f : (burstStep_ % 2 == 1 ? 1.f : -1.f);
    const float scale = LayoutScale(platform().screen);
    GameObject& text = scene().Instantiate(floatingText, "FloatingText", holder);
    PlaceAtWorldPoint(text, {q.x + (dx + side * kBurstSideways) * scale,
                             q.y + (dy + static_cast<float>(burstStep_) * kBurstRise) * scale});
}

void VideoObject::ClickFollow() {
    if (!v) return;
    if (iLike) iLike->Play("clickLike");
    if (v->IsFollowed) {
        v->Likes -= 1;
        v->IsFollowed = false;
        CheckHeart();
        return;
    }
    v->Likes += 1;
    v->IsFollowed = true;
    CheckHeart();
    if (GameObject* effect = scene().Find("ParticleSystemHearth")) {
        PlaceAtLastTouch(*effect);
        if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
    }
}

void VideoObject::ClickComments() {
    if (!v) return;
    if (iComment) iComment->Play("clickComment");
    if (auto* panel = scene().FindComponent<CommentsPanel>()) {
        // Has to come before UpdateComments, which copies the countdown from the card set here and
        // would otherwise read the previous one's.
        panel->SetVid(&gameObject());
        panel->ShowCommentsUI();
        panel->UpdateComments(v->Comments);
    }
    // The rows of the cards share one holder, so this card's rows have to be brought up when its
    // panel opens.
    if (auto* rows = gameObject().GetComponent<CardComments>()) rows->ShowComments();
}

void VideoObject::ClickShare() {
    if (!v) return;
    if (iShare) iShare->Play("clickShare");
    if (auto* share = scene().FindComponent<ShareControl>()) share->ClickShareButton();
}

void VideoObject::ClickUsername() {
    if (!v) return;
    if (auto* panels = ComponentOn<PanelNavigation>(scene(), "PanelHandler")) panels->ClickInfo();
}

void VideoObject::ClickCredits() {
    if (v && !link.empty()) platform().browser.Open(link);
}

void VideoObject::ClickPerSec() {
    if (!v || !GameManager || GameManager->clickPowerPerSec <= 0) return;
    v->Views += GameManager->clickPowerPerSec;
    GameManager->AddUnwithdrawnViews(*v, GameManager->clickPowerPerSec);
}

void VideoObject::ClickPerSecOffline() {
    if (!v || !GameManager) return;
    v->Views += GameManager->clickPowerPerSec;
    GameManager->AddUnwithdrawnViews(*v, GameManager->clickPowerPerSec);
}

// Followers per tap stay as set for 30 seconds; after that Click adds none.
Routine VideoObject::ResetFollowersPerClick() {
    co_await Seconds{30};
    followersPerClick = 0;
}

// Switching on only wakes the card, and the next Update starts the player. Switching off stops it
// here, with playerOn_ already false so that Update does not start it again.
void VideoObject::SwitchPlayer(bool on) {
    playerOn_ = on;
    if (on) WakeUpdates();
    if (!on && videoPlayer) videoPlayer->Stop();
}

// The entries follow the order of the anchors array in CheckResolution, so the two have to change
// together. A screen of 1080 by 1920 has the ratio 1.78 and takes the outer set, 1080 by 2400 has
// 2.22 and takes the inner one; exactly 2 still counts as not long.
std::array<float, 8> VideoObject::AnchorXs(float aspect) {
    // A long screen (more than twice as high as wide) pulls the side columns inwards.
    if (aspect > 2.0f) return {380, 380, 380, 385, -320, -320, -95, -266};
    return {450, 450, 450, 460, -400, -400, -167, -346.3f};
}

void VideoObject::CheckResolution() {
    const Screen& screen = platform().screen;
    // Both sides are cast first, because whole-number division would turn 1920 / 1080 into 1.
    const float aspect = static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    const std::array<float, 8> xs = AnchorXs(aspect);
    GameObject* anchors[] = {L, S, C, V, B, U, D, Cr};
    for (size_t i = 0; i < xs.size(); ++i) {
        if (!anchors[i]) continue;
        // The y position is left as it was placed; only x depends on the screen.
        anchors[i]->transform.position.x = xs[i];
        anchors[i]->transform.position.z = 0;
    }
}
