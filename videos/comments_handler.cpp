/*
 * Keeps the comments panel's title, countdown and empty label up to date. SetVid has to come
 * before UpdateComments, which copies the time left from that card; Update then counts the panel's
 * own copy down each frame. Without a card the old countdown runs on.
 */
#include "videos/comments_handler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "shell/popup.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "videos/video_comments.h"

void CommentsHandler::Start() {
    GameObject* timer = scene().Find("CommentsTimer");
    CommentsTimer = timer ? timer->GetComponent<Text>() : nullptr;
    commentContent_ = scene().Find("commentContent");
}

void CommentsHandler::Update(float dt) {
    ShowEmptyLabel();
    if (!(_timer > 0)) {
        _timer = 0;
        return;
    }
    _timer -= dt;
    if (!CommentsTimer) return;
    // Rounded down, so 3.7 s left reads 3. The last subtraction can pass zero, and max keeps that
    // from showing as -1.
    const float seconds = std::max(0.f, std::floor(_timer));
    CommentsTimer->text =
        InLanguage(commentsTimerText, Language(platform().prefs)) + WholeNumber(seconds) + "s";
}

void CommentsHandler::UpdateComments(float numOfComments) {
    if (Comments_text)
        Comments_text->text = WordNotation(numOfComments, false) + " " +
                              InLanguage(comment_text, Language(platform().prefs));
    SetTimer();
}

void CommentsHandler::SetTimer() {
    if (auto* card = vid ? vid->GetComponent<VideoComments>() : nullptr) _timer = card->_timer;
}

void CommentsHandler::ShowCommentsUI() {
    if (Popup* popup = panel()) popup->OpenUI();
    // A list opened anew starts at its first comment.
    if (auto* list = gameObject().GetComponentInChildren<ScrollView>()) list->ScrollToStart();
}

void CommentsHandler::CloseCommentsUI() {
    if (Popup* popup = panel()) popup->CloseUI();
}

void CommentsHandler::ShowEmptyLabel() {
    if (!emptyLabel) return;
    bool rows = false;
    if (commentContent_)
        for (const auto& row : commentContent_->children())
            rows = rows || (row->activeSelf() && !row->destroyed());
    // Equal values mean that label and rows are both shown or both hidden, so the label has to
    // flip; otherwise it is left alone.
    if (emptyLabel->activeSelf() == rows) emptyLabel->SetActive(!rows);
}

Popup* CommentsHandler::panel() const {
    return gameObject().GetComponent<Popup>();
}
