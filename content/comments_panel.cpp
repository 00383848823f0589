#include "content/comments_panel.h"

#include <cmath>

#include "content/areas.h"
#include "content/look.h"
#include "platform/core/animation.h"
#include "platform/core/particles.h"
#include "shell/popup.h"
#include "videos/comment_object.h"
#include "videos/comments_handler.h"
#include "videos/video_comments.h"

using namespace look;

namespace {

constexpr float kRowHeight = 150;
constexpr float kHeaderHeight = 156;
// The sheet reaches a little below the screen, so its rounded lower corners never show.
constexpr float kSheetOverhang = 40;
// Between the list's foot and the ad banner, so the row cut there keeps clear of the banner's
// tag.
constexpr float kBannerGap = 32;

// An icon of the icon font that leaves taps to the control around it.
Image& Icon(GameObject& parent, std::string name, Vec2 position, float size, std::string icon,
            Color color) {
    Image& image = Filled(parent, std::move(name), kCentre, position, {size, size}, color);
    image.sprite = std::move(icon);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// A little burst of hearts' colour where the like landed.
void LikeEffect(GameObject& effect) {
    effect.transform.size = {10, 10};
    auto& particles = effect.AddComponent<ParticleSystem>();
    particles.duration = 0.5f;
    particles.look.burst = 24;
    particles.look.rate = 0;
    particles.look.lifetime = 0.5f;
    particles.look.speed = 520;
    particles.look.size = 20;
    particles.look.color = Rgb(0xFF7A95);  // a lighter pink than the heart it bursts from
}

// One comment: the avatar, the name over the text, and the heart with its count at the end.
void CommentRow(GameObject& row) {
    row.transform.size = {1080, kRowHeight};
    row.transform.anchor = {0.5f, 1};
    row.transform.pivot = {0.5f, 1};
    // Opaque, so the first row covers the empty-list hint beneath it; it takes the finger, so
    // a drag that starts on a row scrolls the list.
    Filled(row, "CommentRowBack", kCentre, {0, 0}, {1080, kRowHeight}, kPopupCard);

    auto& comment = row.AddComponent<CommentObject>();
    Image& avatar = Filled(row, "CommentAvatar", {0, 0.5f}, {100, 0}, {108, 108}, Rgb(0xFFFFFF));
    avatar.preserveAspect = true;
    avatar.raycastTarget = false;
    comment.avatar_i = &avatar;
    comment.username_text = &Label(row, "CommentUsername", {0, 0.5f}, {530, 30}, {660, 40}, "", 28,
                                   kMuted, TextAlign::Left);
    comment.username_text->bold = true;
    comment.comment_text =
        &Label(row, "CommentText", {0, 0.5f}, {530, -22}, {660, 50}, "", 34, kInk, TextAlign::Left);

    GameObject& like = Area(row, "CommentLike", {1, 0.5f}, {-84, 0}, {140, kRowHeight});
    Pressable(like, "CommentObject.LikeComment", [&comment] { comment.LikeComment(); });
    comment.hearth_i = &Icon(like, "CommentHeart", {0, 20}, 56, "icon:heart-o", kMuted);
    comment.amount_of_likes =
        &Label(like, "CommentLikes", kCentre, {0, -36}, {140, 34}, "", 26, kMuted);
    comment.hearth_s = "icon:heart";
    comment.c = kAccent;
    comment.prefabParticle = LikeEffect;
}

// The title with the comment count, the countdown to the next batch and the close control.
void Header(GameObject& sheet, CommentsHandler& handler) {
    Image& grip = Filled(sheet, "CommentsGrip", kTop, {0, -24}, {120, 10}, kHairline);
    grip.cornerRadius = 5;
    grip.raycastTarget = false;
    Text& title = Label(sheet, "CommentsTitle", kTop, {0, -72}, {760, 56}, "", 40, kInk);
    title.bold = true;
    handler.Comments_text = &title;
    Label(sheet, "CommentsTimer", kTop, {0, -120}, {760, 36}, "", 28, kTeal);

    GameObject& close = Area(sheet, "CommentsClose", {1, 1}, {-76, -76}, {112, 112});
    Pressable(close, "CommentsHandler.CloseCommentsUI", [&handler] { handler.CloseCommentsUI(); });
    Icon(close, "CommentsCloseIcon", {0, 0}, 40, "icon:close", kMuted);

    Filled(sheet, "CommentsHeaderEdge", kTop, {0, -kHeaderHeight}, {1080, 2}, kHairline)
        .raycastTarget = false;
}

// The rows of every card live in one scrolling holder; only one card's rows are shown at once.
void CommentList(const AreaContext& area, CommentsHandler& handler, GameObject& sheet,
                 float height) {
    // The list ends above the ad banner's strip, so no row's like control lies under it.
    const float listHeight =
        height - kSheetOverhang - kHeaderHeight - 2 - kBannerStrip - kBannerGap;
    // Where the first row would be; the panel hides it while the list shows a row.
    handler.emptyLabel = &Label(sheet, "CommentsEmpty", kTop, {0, -kHeaderHeight - 2 - 90},
                                {900, 44}, area.Text("comments.empty"), 32, kMuted)
                              .gameObject();
    GameObject& list = Area(sheet, "CommentsList", kTop, {0, -kHeaderHeight - 2 - listHeight / 2},
                            {1080, listHeight});
    list.AddComponent<ScrollView>();
    GameObject& content = Area(list, "commentContent", kTop, {0, 0}, {1080, 0});
    content.transform.pivot = {0.5f, 1};
    auto& layout = content.AddComponent<VerticalLayout>();
    layout.spacing = 6;
    layout.padding = 12;
}

}  // namespace

void AttachVideoComments(GameObject& card) {
    card.AddComponent<VideoComments>().comment_prefab = CommentRow;
}

void BuildCommentsPanel(const AreaContext& area) {
    const Vec2 screen = area.canvas.transform.size;
    GameObject& root = Area(area.canvas, "CommentsHandler", kCentre, {0, 0}, screen);
    root.AddComponent<PanelLayer>().sortingOrder = 10;
    auto& handler = root.AddComponent<CommentsHandler>();
    handler.users = area.content.users;
    handler.comments = area.content.comments;
    handler.comment_text = area.Texts("comments.title");
    handler.commentsTimerText = area.Texts("comments.timer");

    // A tap on the dimmed feed above the sheet closes it.
    Filled(root, "CommentsShade", kCentre, {0, 0}, screen, kShade)
        .gameObject()
        .AddComponent<Button>()
        .AddListener("CommentsHandler.CloseCommentsUI", [&handler] { handler.CloseCommentsUI(); });

    const float height = std::round(screen.y * 0.62f) + kSheetOverhang;
    Image& sheet = Filled(root, "CommentsSheet", kBottom, {0, height / 2 - kSheetOverhang},
                          {1080, height}, kPopupCard);
    sheet.cornerRadius = 40;
    Header(sheet.gameObject(), handler);
    CommentList(area, handler, sheet.gameObject(), height);

    // The whole panel fades while the sheet slides up from below the screen.
    Popup& popup = root.AddComponent<Popup>();
    popup.fadeSeconds = 0.25f;
    popup.shade = &root.AddComponent<Animator>();
    popup.shade->AddToggle({popup.parameter, Pose{}, Pose{{}, {1, 1}, 0}, popup.fadeSeconds});
    popup.card = &sheet.gameObject().AddComponent<Animator>();
    popup.card->AddToggle({popup.parameter, Pose{}, Pose{{0, -height}, {1, 1}, 1},
                           popup.fadeSeconds, Ease::OutCubic});
    root.SetActive(false);
}
