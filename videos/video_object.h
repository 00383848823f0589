// A video card: one published video on screen, bound to its record in the game state. Tapping
// the clip is the game's core action: each tap adds the gain per tap to the video's views and
// feeds four counters that pay likes, comments, shares and followers as they fill against the
// caps of the game state. Once a second the card adds the gain per second to its video.
//
// The feed (VideoSwipe) makes one card per video from the card template and binds it with
// SetPos. A card whose index has no record stays unbound: it shows an empty card and ignores
// every tap. What a card shows (its clip, counts, buttons and texts) is built the first time it
// comes near the view, so a feed of thousands of videos costs little until they are seen.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "state/state_links.h"
#include "state/video.h"

class Animator;
class Image;
class RawImage;
class RenderTexture;
class SaveScript;
class TapBooster;
class Text;
class VideoHandler;
class VideoPlayer;

class VideoObject : public Component, public VideoCard {
public:
    VideoObject();
    ~VideoObject() override;

    std::string_view Kind() const override { return "VideoObject"; }
    std::vector<Field> PublicFields() override;
    // The record's fields may have changed behind the game state's kept sums.
    void OnFieldSet() override;

    // A card in view builds what it shows at once (see SetNearView).
    void Awake() override;
    // Starts the per-second gain: at once, then every second.
    void Start() override;
    // Refreshes the counts; keeps the clip playing while the feed has its player switched on.
    // A card far from the view with its player off sleeps until the feed brings it near.
    void Update(float dt) override;

    // A card let go of no longer counts in the game state's sums.
    void OnDestroy() override;

    // Places the card at place i of the feed and binds it to the record at index arrLength.
    void SetPos(int i, int arrLength);
    // Binds the card to the record at VideoNum, with the clip, size and credits of its type.
    // Cards are bound only so: the game state counts the records that cards show.
    void LoadVideo();
    // Shows the counts, "@" and the player's name, and the description.
    void UpdateNumbers();
    // Shows whether the player's heart is set on the video.
    void CheckHeart();
    // Feeds the four tap counters with p; a full counter pays its whole ratio.
    void IncreaseVideo(float clickPower);
    const Video* ShownVideo() const override { return v; }
    // Nothing to do after loading: the feed binds the card.
    void AfterLoad() {}

    // ---- the card's controls ----
    // A tap on the clip: the booster counts it, then views, deal followers and the counters.
    void Click();
    // A tap on the clip: "+N views" rises from the touch point.
    void ClickParticles();
    // The heart: sets or clears the player's own like.
    void ClickFollow();
    // The comment button: opens the comments panel on this card's comments.
    void ClickComments();
    // The share button.
    void ClickShare();
    // The "@" name: opens the profile page.
    void ClickUsername();
    // The credits link: opens the clip's source in the browser.
    void ClickCredits();

    // The gain per second, once; run every second while the card exists.
    void ClickPerSec();
    // The gain per second once, whatever its sign (for earnings while away).
    void ClickPerSecOffline();
    // Waits 30 seconds, then ends the follower deal on this card.
    Routine ResetFollowersPerClick();

    // Switches the card's clip player on or off (the feed keeps only the cards near the view
    // playing). A player off lets its picture go after a while; an unbound card plays nothing.
    void SwitchPlayer(bool on);
    bool playerOn() const { return playerOn_; }
    // Tells the card whether it is near the view. A card far off screen shows nothing, so it
    // refreshes no counts until it comes near again, and then at once. Coming near the first
    // time, it builds what it shows.
    void SetNearView(bool near);
    bool nearView() const { return nearView_; }
    // Whether what the card shows is built: once it has been near the view.
    bool built() const { return built_; }
    // The card's own render target; null until the card is built.
    RenderTexture* renderTarget() const { return rt.get(); }

    // The anchors' x on a screen of this aspect (height / width), in the order L, S, C, V, B,
    // U, D, Cr.
    static std::array<float, 8> AnchorXs(float aspect);

    // ---- public fields ----
    int VideoNum = 0;    // index in the game state's videos of the record shown
    Video* v = nullptr;  // the bound record, shared with the game state's list
    float followersPerClick = 0;
    VideoHandler* vids = nullptr;
    VideoPlayer* videoPlayer = nullptr;
    RawImage* rawImage = nullptr;
    std::string link;  // the clip's credits address

    // ---- set in the scene (the card template) ----
    // What the card shows, built onto it when it first comes near the view; it fills the
    // fields below. Shared by every card of the feed.
    std::shared_ptr<const Prefab> contents;
    Image* Heart = nullptr;
    Text* Likes = nullptr;
    Text* Comments = nullptr;
    Text* Shares = nullptr;
    Text* Views = nullptr;
    Text* Username = nullptr;
    std::string unnamedHandle;  // the user name shown while the player has none
    Text* Description = nullptr;
    std::array<Color, 2> c;  // heart colour: entry 0 set, entry 1 not set
    Animator* iLike = nullptr;
    Animator* iComment = nullptr;
    Animator* iShare = nullptr;
    GameObject* L = nullptr;
    GameObject* S = nullptr;
    GameObject* C = nullptr;
    GameObject* V = nullptr;
    GameObject* B = nullptr;
    GameObject* U = nullptr;
    GameObject* D = nullptr;
    GameObject* Cr = nullptr;
    std::array<std::string, 2> heart;   // heart picture: entry 0 set, entry 1 not set
    Prefab floatingText;                // "+N views", made under "Particles"
    float randomize = 0;                // largest random offset of the floating text, per axis
    int descriptionLineCharacters = 0;  // the description wraps at this many (0: never)

private:
    // Lets go of the bound record.
    void Unbind();
    // Builds what the card shows, gives the clip its render target and lays the card out for
    // the screen.
    void BuildContents();
    void CheckResolution();
    // Sets the text only when the value shown changes, so a frame of many cards stays cheap.
    struct ShownCount {
        float value = 0;
        bool shown = false;
    };
    void ShowCount(Text* text, ShownCount& shown, float value);
    // "@" and the player's name, or the placeholder while there is no name.
    void ShowUsername();
    void ShowDescription();

    SaveScript* GameManager = nullptr;
    TapBooster* booster_ = nullptr;  // "eCPM", when the scene has it
    float likePower = 0;
    float commentsPower = 0;
    float sharesPower = 0;
    float followersPower = 0;
    std::unique_ptr<RenderTexture> rt;
    bool playerOn_ = true;
    bool nearView_ = true;  // a card outside a feed is always in view
    bool built_ = false;
    ShownCount likesShown_, commentsShown_, sharesShown_, viewsShown_;
    std::string shownDescription_;  // as the record has it, before wrapping
    bool descriptionShown_ = false;
    // A burst of taps: texts of taps this close after the last step up and sideways, in the
    // interface's units, up to a few steps before starting again at the finger.
    static constexpr double kBurstSeconds = 0.4;
    static constexpr int kBurstSteps = 5;
    static constexpr float kBurstRise = 56;
    static constexpr float kBurstSideways = 50;
    double lastTextAt_ = -1;
    int burstStep_ = 0;
};
