// The comments panel: the catalogues of commenters and comment texts that every card's batches
// draw from, the panel's title with the video's comment count, and a countdown to the opened
// card's next batch. It lives on "CommentsHandler"; a card's comment button opens it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "videos/card_links.h"

class Popup;
class Text;

// A text in every language the game speaks: English, then Polish.
using LanguageTexts = std::vector<std::string>;

// A commenter of the catalogue.
struct User {
    std::string Avatar;  // the sprite of the avatar picture
    std::string username;
};

// A comment text of the catalogue, in every language.
struct Comment {
    LanguageTexts comment;
};

class CommentsHandler : public Component, public CommentsPanel {
public:
    std::string_view Kind() const override { return "CommentsHandler"; }

    void Start() override;
    // Counts the countdown down and shows the whole seconds left.
    void Update(float dt) override;

    // The card whose comments are opened (the card's comment button sets it).
    void SetVid(GameObject* card) override { vid = card; }
    // Sets the title to the comment count and takes the opened card's countdown.
    void UpdateComments(float numOfComments) override;
    // The countdown starts from the opened card's time to its next batch.
    void SetTimer();
    // Opens the panel.
    void ShowCommentsUI() override;
    // Closes the panel (its close control and its shade).
    void CloseCommentsUI();

    // ---- public fields ----
    GameObject* vid = nullptr;  // the card whose comments were opened last
    std::vector<Comment> comments;
    std::vector<User> users;

    // ---- set in the scene ----
    Text* Comments_text = nullptr;
    LanguageTexts comment_text;  // the word after the count ("comments")
    LanguageTexts commentsTimerText{"Comments in: ", "Komentarze za: "};
    // "No comments yet": shown only while the list shows no row.
    GameObject* emptyLabel = nullptr;

private:
    Popup* panel() const;
    // Shows the empty label while the shared holder shows no row, hides it while it does.
    void ShowEmptyLabel();

    GameObject* commentContent_ = nullptr;  // the shared holder of the rows

    Text* CommentsTimer = nullptr;
    float _timer = 0;
};
