// The feed on the home panel: one full-screen video card per published video, the newest at
// the top, one screen height apart. The player drags it up or down; when the finger lifts the
// feed moves on by exactly one card or springs back, in an eased move of half a second. Only the
// cards next to the top of the feed keep their clip players on.
//
// Registered as "VideoSwipe". Every card is registered as "VideoPrefab".
#pragma once

#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/input.h"
#include "platform/core/layout.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "state/state_links.h"

class VideoObject;

class VideoSwipe : public Component, public DragHandler, public ChildrenInArea, public VideoFeed {
public:
    std::string_view Kind() const override { return "VideoSwipe"; }
    std::vector<Field> PublicFields() override;

    // Keeps the frame's duration for the snap moves; tells the cards coming near the view.
    void Update(float dt) override;

    // Builds the feed: one card per stored video, laid out and bound. Run once after loading.
    void AfterLoad() override;
    // Adds the card of the video just published and lays every card out again.
    void OnVideoCreate() override;
    // Makes totalVideos cards, then lays them out.
    void CreatePanels();
    // Places and binds every card, newest first, and switches on the players at the top.
    void SetPanels();
    // Removes every video card.
    void DeleteAllPanels();

    // The feed follows the finger's vertical travel since the press.
    void OnDrag(const PointerEvent& event) override;
    // Moves on by one card if the drag covered percentThreshold of the screen, else springs back.
    void OnEndDrag(const PointerEvent& event) override;

    // A tap or the drawing visits only the cards in the area's places and two either side: a
    // card never shows further than its neighbours.
    bool VisitChildrenIn(const Rect& area, const Placement& self,
                         const std::function<void(GameObject&)>& visit) const override;

    // The card in view, 1 for the newest video.
    int CurrentVideo() const { return currentVideo; }
    // Where the feed rests, in its parent.
    Vec3 PanelLocation() const { return panelLocation; }

    // ---- public fields ----
    float percentThreshold = 0.2f;
    float easing = 0.5f;
    int totalVideos = 1;
    Prefab vidPrefab;  // the card template; each copy carries a VideoObject

private:
    // Eases the feed from startpos to endpos over seconds, landing exactly on endpos.
    Routine SmoothMove(Vec3 startpos, Vec3 endpos, float seconds);
    // Makes one card at the end of the feed. It starts far from the view, so it builds what it
    // shows only when it first comes near.
    void MakeCard();
    // The video cards, in the order they were made.
    std::vector<VideoObject*> Cards() const;
    // Players on for cards whose offset from the feed's rest at y is exactly 0 or one
    // 1920-pixel screen either way.
    void SwitchPlayersNear(float y);
    // Tells every card whether it is near the view: within three screens of where the feed
    // rests (a drag and the snap after it never move the feed further) or two of where it
    // stands now. Touches only the cards whose answer changes.
    void MarkCardsNearView();
    // Marks the cards at places [from, to) near or far.
    void MarkPlaces(int from, int to, bool near);
    // The card at a place of the feed as SetPanels laid it out, or null once it is gone.
    GameObject* CardAt(size_t place) const;

    std::vector<uint64_t> cardIds_;  // the cards' objects by place, as SetPanels laid them
    int nearFrom_ = 0, nearTo_ = 0;  // the places marked near: [nearFrom_, nearTo_)
    Vec3 panelLocation;
    int currentVideo = 1;
    float frameSeconds_ = 0;  // the duration of the frame being run
};
