/*
 * Drives the publishing screen from a choice, a description and the player's money. The type
 * buttons that SpawnOnStart makes write choosed_type here, and Update rereads the description
 * every frame to refresh the counter and the Publish control. Publish checks its conditions again,
 * charges the money held by SaveScript and hands it the new video. The number of videos held there
 * sets the next price, so Cost, which also writes the price label, runs again after each
 * publication.
 */
#include "videos/video_handler.h"

#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/core/animation.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/panel_navigation.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "videos/card_links.h"
#include "videos/vid_choose.h"

namespace {

// A description needs this many characters to be published.
constexpr size_t kShortestDescription = 5;

// Assigns only on a difference, so the counter that Update sends every frame leaves the label
// untouched while its text is the same. A missing label is skipped.
void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

}  // namespace

std::vector<Field> VideoHandler::PublicFields() {
    return {
        {"choosed_type", &choosed_type},
        {"cost_publish", &cost_publish},
        {"yMin", &yMin},
        {"did", &did},
    };
}

void VideoHandler::Start() {
    ResetContent();
    if (GameObject* notes = scene().Find("NotesParticles"))
        publishPS = notes->GetComponent<ParticleSystem>();
    if (GameObject* manager = scene().Find("GameManager"))
        GameManager = manager->GetComponent<SaveScript>();
    SetLanguage();
    if (GameObject* bar = scene().Find("PanelHandler"))
        panels = bar->GetComponent<PanelNavigation>();
    SpawnOnStart();
    // Has to follow the GameManager lookup: without a SaveScript the video count is taken as 0 and
    // the label would show the price of a first video.
    Cost();
}

void VideoHandler::Update(float) {
    // More than 4 characters is the same bound as kShortestDescription. The did flag makes this a
    // single report, and it stays false while there is no tutorial to tell.
    if (TutorialSteps* steps = Tutorial();
        steps && Utf8CharacterCount(DescriptionText()) > 4 && !did) {
        did = true;
        steps->ClickButton(6);
    }
    SetText(inputfield_counter, NumOfChars());
    publishButton();
}

void VideoHandler::publishButton() {
    const bool possible = Utf8CharacterCount(DescriptionText()) >= kShortestDescription &&
                          choosed_type != kNoType && GameManager &&
                          GameManager->money >= cost_publish;
    if (PublishButton) PublishButton->interactable = possible;
    if (imagePublishDisabler) imagePublishDisabler->SetActive(!possible);
    if (!publishPS) return;
    // This runs every frame, so Play and Stop are sent only when the particles are not already in
    // the wanted state.
    if (possible && !publishPS->IsPlaying()) publishPS->Play();
    if (!possible && publishPS->IsPlaying()) publishPS->Stop();
}

void VideoHandler::SpawnOnStart() {
    int highest = 0;
    for (const VideoToChoose& entry : vids)
        highest = std::max(highest, entry.requiredLevel);
    // In order of rising required level, and within a level in catalogue order.
    if (ChooseVidPrefab && Content)
        for (int level = 0; level <= highest; ++level)
            for (size_t j = 0; j < vids.size(); ++j) {
                // One pass over the catalogue per level gives the order: required levels 3, 0, 3
                // make buttons for entries 1, 0, 2.
                if (vids[j].requiredLevel != level) continue;
                GameObject& made = scene().Instantiate(ChooseVidPrefab, "ChooseVid", Content);
                if (auto* button = made.GetComponent<VidChoose>()) {
                    // The type is the catalogue index, not the place in the row, because
                    // thumbnails and clips are looked up in vids by it.
                    button->type = static_cast<int>(j);
                    button->requiredLevel = vids[j].requiredLevel;
                    // Comes after requiredLevel is set, since the label text is built from that
                    // number.
                    button->SetRequiredLevel();
                }
            }
    Invoke([this] { TurnOff(); }, 2);
}

std::string VideoHandler::NumOfChars() const {
    const int limit = inptf ? inptf->characterLimit : 0;
    return std::to_string(Utf8CharacterCount(DescriptionText())) + "/" + std::to_string(limit);
}

void VideoHandler::SetLanguage() {
    const int language = Language(platform().prefs);
    SetText(cancel_text, InLanguage(cancel, language));
    SetText(publish_text, InLanguage(publish, language));
    SetText(title_text, InLanguage(title, language));
    SetText(description_text, InLanguage(description, language));
    SetText(inputfield_text, InLanguage(inputfield, language));
    // The field shows its own hint while empty.
    if (inptf) inptf->placeholder = InLanguage(inputfield, language);
}

void VideoHandler::SetColor(bool black) {
    // The same two colours swap roles, so the title always has the one the field does not.
    const Color field = black ? c[0] : c[1];
    const Color titleColour = black ? c[1] : c[0];
    const std::string& picture = black ? line[0] : line[1];
    if (inputBackground) inputBackground->color = field;
    if (top_vid) top_vid->sprite = picture;
    if (bottom_vid) bottom_vid->sprite = picture;
    if (image) image->color = field;
    if (title_text) title_text->color = titleColour;
}

void VideoHandler::VideoIn() {
    gameObject().SetActive(true);
    if (anim) anim->SetBool("isOpened", true);
    ResetContent();
    // Without a bottom bar the home panel is the only one there is.
    SetColor(!panels || panels->OpenPanel() == 0);
}

void VideoHandler::VideoOut() {
    // The object stays active for half a second so that the closing animation started below can be
    // seen.
    Invoke([this] { TurnOff(); }, 0.5f);
    if (anim) anim->SetBool("isOpened", false);
}

void VideoHandler::TurnOff() {
    gameObject().SetActive(false);
}

void VideoHandler::Publish() {
    if (Utf8CharacterCount(DescriptionText()) < kShortestDescription || choosed_type == kNoType)
        return;
    if (!GameManager || Cost() > GameManager->money) return;
    // Every charge is made before CreateVideo, because the price follows the list size: with two
    // videos published it is 1000, and once the third is added Cost would return 1500.
    GameManager->money -= Cost();
    GameManager->statistics.spentVideos += Cost();
    GameManager->CreateVideo(choosed_type, 0, 0, 0, 0, DescriptionText(), 0);
    VideoOut();
    Cost();
    // The field is cleared only after CreateVideo has taken the description, as DescriptionText
    // refers to the field's own text. The chosen type is kept for the next video.
    if (inptf) inptf->SetTextAsTyped("");
    if (TutorialSteps* steps = Tutorial()) steps->ClickButton(8);
}

float VideoHandler::Cost() {
    const size_t n = GameManager ? GameManager->videos.size() : 0;
    // The first video is free and the second costs 300; from the third on, 500 a video
    // already published.
    const float price = n == 0 ? 0.f : n == 1 ? 300.f : static_cast<float>(n) * 500.f;
    SetText(cost_t, Dollars(WholeNumber(price)));
    return price;
}

// Looked up by id on each call because the tutorial's object can be removed at any time, which
// would leave a stored pointer dangling. Callers must allow for null.
TutorialSteps* VideoHandler::Tutorial() const {
    GameObject* object = tut ? scene().FindById(tut) : nullptr;
    return object ? object->GetComponent<TutorialSteps>() : nullptr;
}

const std::string& VideoHandler::DescriptionText() const {
    // Static, so the returned reference stays valid when there is no input field.
    static const std::string kNone;
    return inptf ? inptf->text : kNone;
}

void VideoHandler::ResetContent() {
    if (!Content) return;
    Transform& holder = Content->transform;
    const float viewWidth = Content->parent() ? Content->parent()->transform.size.x : 0;
    holder.anchor.x = 0;
    holder.pivot.x = 0;
    holder.position.x = 0;
    // yMin is negative and therefore widens the holder: a view 1080 wide with yMin -2150 gives
    // 3230. With the pivot at 0 the extra width all goes to the right.
    holder.size.x = viewWidth - yMin;
}
