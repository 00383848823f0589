// The comments under one video card. On a random timer of its own the card makes a batch of
// comment rows in the shared holder "commentContent": each a random commenter with a random
// text and a random number of likes. A card holds one batch at a time; the next comes only
// once the player has liked away every row of the last.
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "videos/card_links.h"

class SaveScript;

class VideoComments : public Component, public CardComments {
public:
    std::string_view Kind() const override { return "VideoComments"; }
    std::vector<Field> PublicFields() override;

    void Start() override;
    // The batch timer: a batch when it runs out, then a new delay.
    void Update(float dt) override;
    // The card's rows go with it, and the panel forgets it.
    void OnDestroy() override;

    // Makes a batch of rows, unless rows of the last one are left.
    void CreateComments();
    // Shows this card's rows in the shared holder, and only them.
    void ShowComments() override;
    // Forgets a row that is being removed.
    void DeleteFromList(GameObject& o);

    // ---- public fields ----
    std::vector<GameObject*> comments;  // this card's rows, oldest first
    float _timer = 0;                   // seconds until the next batch

    // ---- set in the scene ----
    Prefab comment_prefab;  // one comment row, with its CommentObject

private:
    // Runs the batches the card's timer would have run since the scene started.
    void CatchUp();
    // A new delay until the next batch: 30 to 219 whole seconds.
    float DrawDelay() const;
    // How many rows a batch makes for a video with this many comments.
    int BatchSize(float videoComments) const;

    GameObject* commentsContent = nullptr;
    SaveScript* GameManager = nullptr;
    bool isCreating = false;
};
