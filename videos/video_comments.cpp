#include "videos/video_comments.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/random.h"
#include "state/save_script.h"
#include "videos/comment_object.h"
#include "videos/comments_handler.h"
#include "videos/video_object.h"

std::vector<Field> VideoComments::PublicFields() {
    return {{"_timer", &_timer}};
}

void VideoComments::Start() {
    commentsContent = scene().Find("commentContent");
    GameManager = scene().FindComponent<SaveScript>();
    _timer = DrawDelay();
    CatchUp();
}

// A card gets its comments only once it first comes near the view (ten thousand videos would
// not fit in memory otherwise); the player scrolling to it must find what its timer would have
// given it since the scene started. The batches it missed run now, from the same draws: the
// first makes the rows, and each later one, finding them unliked, adds none.
void VideoComments::CatchUp() {
    const auto elapsed = static_cast<float>(scene().timeSinceLoad());
    if (!(_timer < elapsed)) return;
    float at = _timer;
    CreateComments();
    while (at < elapsed)
        at += DrawDelay();
    _timer = at - elapsed;
}

void VideoComments::Update(float dt) {
    if (_timer < 0 && !isCreating) {
        isCreating = true;
        CreateComments();
        // Drawn whether or not a batch was made: while old rows remain, the card tries again after
        // another delay.
        _timer = DrawDelay();
    } else {
        _timer -= dt;
    }
}

void VideoComments::OnDestroy() {
    for (GameObject* row : comments)
        scene().Destroy(*row);
    comments.clear();
    // The panel must not keep a card that is gone.
    if (auto* panel = scene().FindComponent<CommentsHandler>();
        panel && panel->vid == &gameObject())
        panel->vid = nullptr;
}

float VideoComments::DrawDelay() const {
    return static_cast<float>(platform().random.Range(30, 220));
}

int VideoComments::BatchSize(float videoComments) const {
    Random& random = platform().random;
    // Range leaves out its upper end, so this gives 5 to 21 rows. Below that, a count of 2.5
    // rounds to 2 and gives 0 or 1 row.
    if (videoComments > 10) return random.Range(5, 22);
    // No comments (or a count that is not a number) make no rows.
    if (!(videoComments > 0)) return 0;
    // Halves go to the even neighbour; a range that rounds to empty draws no rows.
    return random.Range(0, static_cast<int>(std::nearbyint(videoComments)));
}

void VideoComments::CreateComments() {
    auto* card = gameObject().GetComponent<VideoObject>();
    auto* handler = scene().FindComponent<CommentsHandler>();
    // The catalogues must not be empty, because the draws below index into them.
    if (!comments.empty() || !card || !card->v || !handler || !commentsContent ||
        handler->users.empty() || handler->comments.empty() || !comment_prefab) {
        isCreating = false;
        return;
    }
    Random& random = platform().random;
    const int count = BatchSize(card->v->Comments);
    const float followers = GameManager ? GameManager->followers : 0;
    for (int i = 0; i < count; ++i) {
        GameObject& row = scene().Instantiate(comment_prefab, "comment", commentsContent);
        auto* comment = row.GetComponent<CommentObject>();
        if (comment) {
            const User& user = handler->users[random.Range(0, int(handler->users.size()))];
            comment->Avatar = user.Avatar;
            comment->username = user.username;
            const Comment& text = handler->comments[random.Range(0, int(handler->comments.size()))];
            comment->comment = text.comment;
            comment->likesUnderComment = random.Range(0.f, followers);
            // An id rather than a pointer, so the row can find out that its card is gone.
            comment->card = gameObject().id();
        }
        comments.push_back(&row);
        row.SetActive(false);
    }
    ShowComments();
    isCreating = false;
}

void VideoComments::ShowComments() {
    for (GameObject* row : scene().FindAll("comment"))
        row->SetActive(false);
    for (GameObject* row : comments) {
        row->SetActive(true);
        // Refilled at each showing, so the text follows the current language.
        if (auto* comment = row->GetComponent<CommentObject>()) comment->UpdateComment();
    }
}

void VideoComments::DeleteFromList(GameObject& o) {
    std::erase(comments, &o);
}
