#include "content/video_card.h"

#include <tuple>

#include "content/comments_panel.h"
#include "content/look.h"
#include "platform/core/animation.h"
#include "platform/core/ui.h"
#include "platform/video.h"
#include "videos/floating_text.h"
#include "videos/video_object.h"

using namespace look;

namespace {

// The name, description and credits stand this much higher than on a bare card, so the bottom
// bar and the banner under it never cover them.
constexpr float kAboveBars = 310;

// One count down the right side: an icon (a button when the operation is given) over its
// figure. Returns the anchor that the layout moves for the screen's shape.
struct SideCount {
    GameObject* anchor;
    Image* icon;
    Text* figure;
    Button* button;
};
SideCount Side(GameObject& card, const std::string& name, float y, const std::string& icon,
               bool pressable) {
    GameObject& anchor = Area(card, name, kCentre, {450, y}, {150, 170});
    Image& picture = Filled(anchor, name + "Button", kTop, {0, -50}, {110, 100}, kInk);
    picture.sprite = icon;
    picture.preserveAspect = true;
    picture.raycastTarget = pressable;
    Button* button = pressable ? &picture.gameObject().AddComponent<Button>() : nullptr;
    Text& figure = Label(anchor, name + "Text", {0.5f, 0}, {0, 25}, {150, 50}, "", 34, kInk);
    figure.bold = true;
    figure.richText = false;
    return {&anchor, &picture, &figure, button};
}

// "+N views", rising and fading from the touch point.
// A dark copy of the text beneath it, a little down and to the right, keeps it readable over a
// bright clip.
Prefab FloatingTextPrefab(const std::vector<std::string>& views) {
    return [views](GameObject& text) {
        text.transform.size = {480, 60};  // "+999.9M views" at its largest pop
        Text& shadow = text.AddComponent<Text>();
        shadow.fontSize = 44;
        shadow.bold = true;
        shadow.color = Rgb(0x000000, 0.75f);
        shadow.richText = false;
        GameObject& face = text.AddChild("FloatingTextFace");
        face.transform.size = {480, 60};
        face.transform.position = {-3, 3, 0};
        Text& label = face.AddComponent<Text>();
        label.fontSize = 44;
        label.bold = true;
        label.color = kInk;
        label.richText = false;
        text.AddComponent<FloatingText>().views_s = views;
        auto& rise = text.AddComponent<Animator>();
        rise.AddState("rise", {{0, Pose{{}, {0.8f, 0.8f}}},
                               {0.15f, Pose{{0, 40}, {1.1f, 1.1f}}, Ease::OutCubic},
                               {1.0f, Pose{{0, 180}, {1, 1}, 0}, Ease::InCubic}});
        rise.Play("rise");
    };
}

// What a card shows, built onto the card when it first comes near the view.
Prefab CardContents(const std::string& credits, const std::string& defaultLink, Vec2 screen) {
    return [credits, defaultLink, screen](GameObject& card) {
        card.AddComponent<Image>().color = Rgb(0x000000);
        // A card shows nothing past its edges, so the cards off screen cost the frame nothing.
        card.AddComponent<RectMask>();
        VideoObject& video = *card.GetComponent<VideoObject>();
        video.link = defaultLink;
        // The clip fills the card; a tap on it is the game's core action.
        GameObject& clip = Area(card, "Clip", kCentre, {0, 0}, {1080, 1920});
        video.rawImage = &clip.AddComponent<RawImage>();
        video.videoPlayer = &clip.AddComponent<VideoPlayer>();
        Button& tap = clip.AddComponent<Button>();
        tap.repeatsWhenHeld = true;  // for a player who holds rather than taps
        tap.AddListener("VideoObject.Click", [&video] { video.Click(); });
        tap.AddListener("VideoObject.ClickParticles", [&video] { video.ClickParticles(); });
        // Soft shades along the right side and the bottom keep the counts, the name and the
        // description readable on any clip, light or dark.
        for (auto [name, sprite, anchor, position, size] :
             {std::tuple{"SideShade", "scrim_side", Vec2{1, 0.5f}, Vec2{-150, 0},
                         Vec2{300, screen.y}},
              std::tuple{"BottomShade", "scrim_bottom", kBottom, Vec2{0, kAboveBars + 260},
                         Vec2{screen.x, 600}}}) {
            Image& shade = Filled(card, name, anchor, position, size, Rgb(0xFFFFFF));
            shade.sprite = sprite;
            shade.raycastTarget = false;
        }

        const SideCount likes = Side(card, "L", 150, "icon:heart-o", true);
        video.L = likes.anchor;
        video.Heart = likes.icon;
        video.Likes = likes.figure;
        video.heart = {"icon:heart", "icon:heart-o"};
        video.c = {kAccent, kInk};
        video.iLike = &PopState(likes.icon->gameObject(), "clickLike");
        likes.button->AddListener("VideoObject.ClickFollow", [&video] { video.ClickFollow(); });

        // The comment button. The comments panel and this card's comment rows (a VideoComments
        // on the card object) are reached through the card's ClickComments.
        const SideCount comments = Side(card, "C", -40, "icon:comment", true);
        video.C = comments.anchor;
        video.Comments = comments.figure;
        video.iComment = &PopState(comments.icon->gameObject(), "clickComment");
        comments.button->AddListener("VideoObject.ClickComments",
                                     [&video] { video.ClickComments(); });
        // The card's comment rows come on its own timer from the first time it is near the
        // view: a card never seen would only pile up rows no one can read.
        AttachVideoComments(card);

        const SideCount shares = Side(card, "S", -230, "icon:share", true);
        video.S = shares.anchor;
        video.Shares = shares.figure;
        video.iShare = &PopState(shares.icon->gameObject(), "clickShare");
        shares.button->AddListener("VideoObject.ClickShare", [&video] { video.ClickShare(); });

        const SideCount views = Side(card, "V", -420, "icon:eye", false);
        video.V = views.anchor;
        video.Views = views.figure;

        // The player's avatar over the "@" name; both open the profile.
        GameObject& badge = Area(card, "B", kCentre, {-400, kAboveBars - 520}, {96, 96});
        video.B = &badge;
        Image& avatar = Filled(badge, "Avatar", kCentre, {0, 0}, {96, 96}, kAccent);
        avatar.cornerRadius = 48;
        Pressable(avatar.gameObject(), "VideoObject.ClickUsername",
                  [&video] { video.ClickUsername(); });
        Image& face = Filled(avatar.gameObject(), "AvatarIcon", kCentre, {0, 0}, {56, 56}, kInk);
        face.sprite = "icon:user";
        face.raycastTarget = false;

        GameObject& user = Area(card, "U", kCentre, {-400, kAboveBars - 620}, {240, 60});
        video.U = &user;
        Text& name =
            Label(user, "Username", kCentre, {0, 0}, {700, 60}, "", 42, kInk, TextAlign::Left);
        name.gameObject().transform.pivot = {0, 0.5f};
        name.gameObject().transform.position.x = -120;
        name.bold = true;
        name.richText = false;  // the player's own text, shown as typed
        name.gameObject().AddComponent<Image>().color = Rgb(0x000000, 0);
        Pressable(name.gameObject(), "VideoObject.ClickUsername",
                  [&video] { video.ClickUsername(); });
        video.Username = &name;

        GameObject& text = Area(card, "D", kCentre, {-167, kAboveBars - 725}, {700, 130});
        video.D = &text;
        Text& description =
            Label(text, "Description", kCentre, {0, 0}, {700, 130}, "", 34, kInk, TextAlign::Left);
        description.richText = false;  // outside input: never read as markup
        video.Description = &description;
        video.descriptionLineCharacters = 38;

        GameObject& source = Area(card, "Cr", kCentre, {-346.3f, kAboveBars - 830}, {350, 50});
        video.Cr = &source;
        Image& linkArea = Filled(source, "Credits", kCentre, {0, 0}, {350, 50}, Rgb(0x000000, 0));
        Pressable(linkArea.gameObject(), "VideoObject.ClickCredits",
                  [&video] { video.ClickCredits(); });
        Image& linkIcon = Filled(source, "CreditsIcon", {0, 0.5f}, {30, 0}, {30, 30}, kMuted);
        linkIcon.sprite = "icon:link";
        linkIcon.raycastTarget = false;
        Label(source, "CreditsText", kCentre, {25, 0}, {290, 50}, credits, 26, kMuted,
              TextAlign::Left);
    };
}

}  // namespace

Prefab VideoCardPrefab(const AreaContext& area) {
    const std::string defaultLink = area.content.ConfigText("clipCreditsDefault", "");
    const Vec2 screen = area.canvas.transform.size;
    const auto contents = std::make_shared<const Prefab>(
        CardContents(area.Text("card.credits"), defaultLink, screen));
    const Prefab floatingText = FloatingTextPrefab(area.Texts("card.tapViews"));
    const std::string unnamed = area.Text("card.noName");
    // Until it is first near the view, a card is only its place and its record.
    return [contents, screen, floatingText, unnamed](GameObject& card) {
        card.transform.size = screen;
        auto& video = card.AddComponent<VideoObject>();
        video.contents = contents;
        video.unnamedHandle = unnamed;
        video.floatingText = floatingText;
        video.randomize = 20;
    };
}
