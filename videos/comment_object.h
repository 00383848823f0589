// One comment row: a commenter's avatar and name, the comment in the player's language and
// its likes. Liking it fills its heart, adds the player's like once, credits a video with
// views worth twenty taps at the current eCPM, and shrinks the row away a moment later.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"
#include "videos/comments_handler.h"

class Image;
class SaveScript;
class Text;

class CommentObject : public Component {
public:
    std::string_view Kind() const override { return "CommentObject"; }
    std::vector<Field> PublicFields() override;

    // The shrinking, once the row is ending.
    void Update(float dt) override;

    // Fills the row's avatar, name, text and like count.
    void UpdateComment();
    // The row's like control.
    void LikeComment();
    // Waits a moment, then starts the shrinking.
    Routine StartEnding();
    // Takes the row out of its card's list and removes it.
    void OnEndOfAnimation();

    // ---- public fields ----
    std::string Avatar;
    std::string username;
    LanguageTexts comment = LanguageTexts(2);  // English, Polish
    float likesUnderComment = 0;
    uint64_t card = 0;  // the id of the card that made the row and keeps it in its list

    // ---- set in the scene (the row's template) ----
    std::string hearth_s;  // the filled heart, once liked
    Color c;               // the heart and the like count, once liked
    Image* hearth_i = nullptr;
    Text* amount_of_likes = nullptr;
    Image* avatar_i = nullptr;
    Text* username_text = nullptr;
    Text* comment_text = nullptr;
    Prefab prefabParticle;  // the like effect

private:
    // Credits the first video card's record with twenty taps' worth of views at the eCPM.
    void Reward();
    // A copy of the like effect at the point last touched.
    void PlayLikeEffect();

    SaveScript* GameManager = nullptr;
    bool ending = false;
    bool clicked = false;
};
