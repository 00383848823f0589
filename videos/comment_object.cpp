#include "videos/comment_object.h"

#include <cmath>

#include "platform/core/input.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "videos/video_comments.h"
#include "videos/video_object.h"

namespace {

// How far the row's scale moves towards nothing each frame: from full size the row is gone
// on the twelfth frame, however long the frames are.
constexpr float kShrinkPerFrame = 0.125f;
// The moment between the like and the shrinking, to see the heart fill.
constexpr float kEndingDelay = 0.2f;

// A point moved straight towards the origin by at most step.
Vec2 TowardsOrigin(Vec2 point, float step) {
    const float distance = std::hypot(point.x, point.y);
    if (distance <= step || distance == 0) return {0, 0};
    const float keep = (distance - step) / distance;
    return {point.x * keep, point.y * keep};
}

}  // namespace

std::vector<Field> CommentObject::PublicFields() {
    return {
        {"Avatar", &Avatar}, {"username", &username}, {"likesUnderComment", &likesUnderComment}};
}

void CommentObject::Update(float) {
    if (!ending) return;
    Vec3& scale = gameObject().transform.scale;
    const Vec2 shrunk = TowardsOrigin({scale.x, scale.y}, kShrinkPerFrame);
    scale = {shrunk.x, shrunk.y, 0};
    if (scale.x <= 0) OnEndOfAnimation();
}

void CommentObject::UpdateComment() {
    if (avatar_i) avatar_i->sprite = Avatar;
    if (username_text) username_text->text = username;
    if (comment_text) comment_text->text = InLanguage(comment, Language(platform().prefs));
    if (amount_of_likes) amount_of_likes->text = WordNotation(likesUnderComment, false);
}

void CommentObject::LikeComment() {
    Reward();
    if (hearth_i) {
        hearth_i->sprite = hearth_s;
        hearth_i->color = c;
    }
    if (amount_of_likes) amount_of_likes->color = c;
    if (!clicked) {
        clicked = true;
        likesUnderComment += 1;
        if (amount_of_likes) amount_of_likes->text = WordNotation(likesUnderComment, false);
    }
    PlayLikeEffect();
    StartRoutine(StartEnding());
}

void CommentObject::Reward() {
    // Rows are made inside the closed panel and may be liked before their first frame, so the
    // game state is found here rather than when the row wakes.
    if (!GameManager) GameManager = scene().FindComponent<SaveScript>();
    auto* card = scene().FindComponent<VideoObject>();
    if (!card || !card->v || !GameManager) return;
    GameManager->AddUnwithdrawnViews(*card->v, GameManager->clickPower * 20 * GameManager->eCPM);
}

void CommentObject::PlayLikeEffect() {
    GameObject* holder = scene().Find("Particles");
    if (!holder || !prefabParticle) return;
    GameObject& effect = scene().Instantiate(prefabParticle, "LikeEffect", holder);
    const Vec3 at = platform().input.ScreenToWorld(platform().input.lastTouch());
    effect.transform.position = {at.x, at.y, 0};
    if (auto* particles = effect.GetComponent<ParticleSystem>()) {
        particles->Play();
        // The copy goes once its last particle has faded.
        scene().Destroy(effect, particles->duration + particles->look.lifetime);
    }
}

Routine CommentObject::StartEnding() {
    co_await Seconds{kEndingDelay};
    ending = true;
}

void CommentObject::OnEndOfAnimation() {
    GameObject* owner = scene().FindById(card);
    if (auto* list = owner ? owner->GetComponent<VideoComments>() : nullptr)
        list->DeleteFromList(gameObject());
    scene().Destroy(gameObject());
}
