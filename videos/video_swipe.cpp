#include "videos/video_swipe.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/screen.h"
#include "state/save_script.h"
#include "videos/video_object.h"

namespace {

// The offsets at which a card keeps its player on: the card in view and, on a screen 1920
// pixels high, its two neighbours. Fixed, whatever the screen's height.
constexpr float kNeighbourOffset = 1920;

bool PlaysAt(float offset) {
    return offset == 0 || offset == -kNeighbourOffset || offset == kNeighbourOffset;
}

SaveScript* GameState(Scene& scene) {
    GameObject* manager = scene.Find("GameManager");
    return manager ? manager->GetComponent<SaveScript>() : nullptr;
}

}  // namespace

std::vector<Field> VideoSwipe::PublicFields() {
    return {
        {"percentThreshold", &percentThreshold},
        {"easing", &easing},
        {"totalVideos", &totalVideos},
        {"currentVideo", &currentVideo},
    };
}

void VideoSwipe::Update(float dt) {
    frameSeconds_ = dt;
    MarkCardsNearView();
}

void VideoSwipe::MarkCardsNearView() {
    const float h = LayoutSize(platform().screen).y;
    const int count = static_cast<int>(cardIds_.size());
    if (h <= 0 || count == 0) return;
    // Card i stands i screens below the feed: it is near when the feed's y is near i * h.
    const auto range = [h, count](float y, float screens) {
        const int from = static_cast<int>(std::floor(y / h - screens));
        const int to = static_cast<int>(std::ceil(y / h + screens)) + 1;
        return std::pair{std::clamp(from, 0, count), std::clamp(to, 0, count)};
    };
    const auto [restFrom, restTo] = range(panelLocation.y, 3);
    const auto [nowFrom, nowTo] = range(gameObject().transform.position.y, 2);
    const int from = std::min(restFrom, nowFrom), to = std::max(restTo, nowTo);
    if (from == nearFrom_ && to == nearTo_) return;
    // Far first: a card both left and joins only once the union is settled.
    MarkPlaces(nearFrom_, std::min(nearTo_, from), false);
    MarkPlaces(std::max(nearFrom_, to), nearTo_, false);
    MarkPlaces(from, to, true);
    nearFrom_ = from;
    nearTo_ = to;
}

void VideoSwipe::MarkPlaces(int from, int to, bool near) {
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(cardIds_.size()); ++i) {
        GameObject* object = CardAt(static_cast<size_t>(i));
        if (auto* card = object ? object->GetComponent<VideoObject>() : nullptr)
            card->SetNearView(near);
    }
}

GameObject* VideoSwipe::CardAt(size_t place) const {
    // The cards are the feed's children in the order SetPanels laid them out, unless one has
    // gone or joined since: then by id.
    const auto& children = gameObject().children();
    if (place < children.size() && children[place]->id() == cardIds_[place])
        return children[place].get();
    return scene().FindById(cardIds_[place]);
}

void VideoSwipe::AfterLoad() {
    if (SaveScript* state = GameState(scene())) totalVideos = state->TotalVideos();
    panelLocation = gameObject().transform.position;
    CreatePanels();
}

void VideoSwipe::OnVideoCreate() {
    if (vidPrefab) MakeCard();
    SetPanels();
}

void VideoSwipe::CreatePanels() {
    if (vidPrefab)
        for (int i = 0; i < totalVideos; ++i)
            MakeCard();
    SetPanels();
}

void VideoSwipe::MakeCard() {
    const auto farCard = [this](GameObject& card) {
        vidPrefab(card);
        if (auto* video = card.GetComponent<VideoObject>()) video->SetNearView(false);
    };
    scene().Instantiate(farCard, "VideoPrefab", &gameObject());
}

std::vector<VideoObject*> VideoSwipe::Cards() const {
    // Every card is made under the feed: its children are the scene's cards, found without
    // walking every component of the scene.
    std::vector<VideoObject*> cards;
    cards.reserve(gameObject().children().size());
    for (const auto& child : gameObject().children())
        if (auto* card = child->GetComponent<VideoObject>(); card && !child->destroyed())
            cards.push_back(card);
    return cards;
}

bool VideoSwipe::VisitChildrenIn(const Rect& area, const Placement& self,
                                 const std::function<void(GameObject&)>& visit) const {
    // Only while the children are exactly the cards SetPanels laid out, one screen apart.
    if (cardIds_.empty() || cardIds_.size() != gameObject().children().size()) return false;
    GameObject* first = CardAt(0);
    const float step = LayoutSize(platform().screen).y * self.scale.y;
    if (!first || first->parent() != &gameObject() || step <= 0) return false;
    const Rect top = PlaceChild(*first, self).rect;
    // Places count down the feed: the area's top edge is at the lowest place, its bottom at the
    // highest.
    const float highest = (top.Centre().y - area.y) / step;
    const float lowest = (top.Centre().y - (area.y + area.height)) / step;
    const int count = static_cast<int>(cardIds_.size());
    const int from = std::clamp(static_cast<int>(std::floor(lowest)) - 2, 0, count);
    const int to = std::clamp(static_cast<int>(std::ceil(highest)) + 3, 0, count);
    for (int i = from; i < to; ++i)
        if (GameObject* card = CardAt(static_cast<size_t>(i));
            card && card->parent() == &gameObject())
            visit(*card);
    return true;
}

void VideoSwipe::SetPanels() {
    const std::vector<VideoObject*> cards = Cards();
    const int n = static_cast<int>(cards.size());
    // Every card starts far; the near ones are told so once all stand in their places.
    cardIds_.clear();
    nearFrom_ = nearTo_ = 0;
    for (VideoObject* card : cards) {
        card->SetNearView(false);
        cardIds_.push_back(card->gameObject().id());
    }
    for (int i = 0; i < n; ++i)
        cards[static_cast<size_t>(i)]->SetPos(i, n - 1 - i);
    // By the cards' places in the feed, not by where the feed stands now.
    for (VideoObject* card : cards)
        card->SwitchPlayer(PlaysAt(card->gameObject().transform.position.y));
    MarkCardsNearView();
}

void VideoSwipe::DeleteAllPanels() {
    for (VideoObject* card : Cards())
        scene().Destroy(card->gameObject());
    cardIds_.clear();
    nearFrom_ = nearTo_ = 0;
}

void VideoSwipe::OnDrag(const PointerEvent& event) {
    // The finger moves in screen pixels, the feed in the interface's units.
    const float moved = (event.pressPosition.y - event.position.y) / LayoutScale(platform().screen);
    gameObject().transform.position = {panelLocation.x, panelLocation.y - moved, panelLocation.z};
}

void VideoSwipe::OnEndDrag(const PointerEvent& event) {
    if (SaveScript* state = GameState(scene())) totalVideos = state->TotalVideos();
    const float d =
        (event.pressPosition.y - event.position.y) / static_cast<float>(platform().screen.height());
    const float screenHeight = LayoutSize(platform().screen).y;
    const Vec3 from = gameObject().transform.position;
    if (std::abs(d) < percentThreshold) {
        StartRoutine(SmoothMove(from, panelLocation, easing));
        return;
    }
    Vec3 target = panelLocation;
    if (d > 0 && currentVideo > 1) {
        currentVideo -= 1;  // back to the newer video
        target.y -= screenHeight;
    } else if (d < 0 && currentVideo < totalVideos) {
        currentVideo += 1;  // on to the older video
        target.y += screenHeight;
    }
    StartRoutine(SmoothMove(from, target, easing));
    panelLocation = target;
    SwitchPlayersNear(target.y);
    MarkCardsNearView();
}

void VideoSwipe::SwitchPlayersNear(float y) {
    for (VideoObject* card : Cards())
        card->SwitchPlayer(PlaysAt(y + card->gameObject().transform.position.y));
}

Routine VideoSwipe::SmoothMove(Vec3 startpos, Vec3 endpos, float seconds) {
    float t = 0;
    while (true) {
        // A move of no length lands at once.
        t = seconds > 0 ? t + frameSeconds_ / seconds : 2;
        const float u = std::clamp(t, 0.f, 1.f);
        const float s = u * u * (3 - 2 * u);
        // The last step lands exactly, not within a rounding of the target.
        gameObject().transform.position = u >= 1 ? endpos
                                                 : Vec3{startpos.x + (endpos.x - startpos.x) * s,
                                                        startpos.y + (endpos.y - startpos.y) * s,
                                                        startpos.z + (endpos.z - startpos.z) * s};
        co_await NextFrame();
        if (t > 1) break;
    }
}
