/*
 * Shows the profile values held in the game state and edits them one item at a time. AfterLoad
 * fills the page and builds the avatar grid. Edit records the item in currentToEdit, hides the
 * bar's two layers and swaps the list popup for the field editor; Save uses currentToEdit to
 * choose which value to write and which texts to refresh. Save and Cancel both return to the list,
 * and EditOut shows the two layers again.
 */
#include "shell/profile_editor.h"

#include "platform/base/utf8.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "shell/panel_handler.h"
#include "shell/pick_avatar.h"
#include "shell/popup.h"
#include "shell/texts_handler.h"
#include "state/language.h"
#include "state/save_script.h"

namespace {

// The social row: where the never-hidden part and the two buttons stand for each pair of set
// handles, and which buttons show.
struct SocialRowPlace {
    // These are x positions only; the whole row shares the height kSocialRowY.
    float entry0;
    float instagram;
    float youtube;
};
constexpr float kSocialRowY = -440;

// With a single handle set, the one button shown takes x = 125.5 whichever it is, and the fixed
// part moves to -55.95 to balance it. With none set the fixed part stands at 0, and the two button
// positions are not used.
SocialRowPlace RowPlace(bool instagram, bool youtube) {
    if (instagram && youtube) return {-112.7f, 68.75f, 175};
    if (instagram || youtube) return {-55.95f, 125.5f, 125.5f};
    return {0, 0, 0};
}

void Place(GameObject* object, float x) {
    if (object) object->transform.position = {x, kSocialRowY, 0};
}

void SetShown(Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

std::vector<Field> ProfileEditor::PublicFields() {
    return {{"numOfChar", &numOfChar},
            {"currentToEdit", &currentToEdit},
            {"gridColumns", &gridColumns},
            {"gridCell", &gridCell}};
}

// Both the values and the texts that show them sit on the "GameManager" object. If it is absent
// the pointers stay null, and the methods that need them return early.
void ProfileEditor::Awake() {
    if (GameObject* bar = scene().Find("PanelHandler")) p = bar->GetComponent<PanelHandler>();
    if (GameObject* state = scene().Find("GameManager")) {
        GameManager = state->GetComponent<SaveScript>();
        Texts = state->GetComponent<TextsHandler>();
    }
}

// The counter and the save button are refreshed every frame from the field itself, so typing needs
// no callback.
void ProfileEditor::Update(float) {
    SetShown(Chars_text, NumOfChars());
    CanSave();
}

// SpawnAvatars comes last because it ends by hiding the profile pages and opening the home panel.
void ProfileEditor::AfterLoad() {
    UpdateSocials();
    UpdateNames();
    UpdateBio();
    SpawnAvatars();
}

// One stored name feeds two texts: "Ola" shows as "Ola" and as "@Ola". An empty name shows the two
// placeholders in the current language instead, so no lone "@" appears.
void ProfileEditor::UpdateNames() {
    if (!Texts || !GameManager) return;
    const std::string& name = GameManager->PlayerName;
    const int language = Language(platform().prefs);
    const bool unnamed = name.empty();
    if (Texts->NameTexts.size() > 0)
        SetShown(Texts->NameTexts[0], unnamed ? InLanguage(Texts->NoName_s, language) : name);
    if (Texts->NameTexts.size() > 1)
        SetShown(Texts->NameTexts[1],
                 unnamed ? InLanguage(Texts->NoHandle_s, language) : "@" + name);
}

void ProfileEditor::UpdateBio() {
    if (Texts && GameManager) SetShown(Texts->BioTexts, GameManager->PlayerBio);
}

void ProfileEditor::UpdateSocials() {
    if (!GameManager) return;
    const bool instagram = !GameManager->PlayerInstagram.empty();
    const bool youtube = !GameManager->PlayerYoutube.empty();
    const SocialRowPlace place = RowPlace(instagram, youtube);
    Place(SocialsTransforms[0], place.entry0);
    // A hidden button keeps where it last stood.
    if (GameObject* button = SocialsTransforms[1]) {
        button->SetActive(instagram);
        if (instagram) Place(button, place.instagram);
    }
    if (GameObject* button = SocialsTransforms[2]) {
        button->SetActive(youtube);
        if (youtube) Place(button, place.youtube);
    }
}

// Adds one button per picture and removes none, so a second call would add the grid again.
void ProfileEditor::SpawnAvatars() {
    if (Content && Prefab) {
        for (size_t i = 0; i < s.size(); ++i) {
            GameObject& copy = scene().Instantiate(Prefab, "PickAvatar", Content);
            // gridColumns is a divisor here and must not be 0.
            const int column = static_cast<int>(i) % gridColumns;
            const int row = static_cast<int>(i) / gridColumns;
            // Columns are centred on x = 0 and rows run downwards. With 4 columns and a cell of
            // 220, picture 5 is in column 1 of row 1: x = (1 - 1.5) * 220 = -110, y = -220.
            copy.transform.position = {(column - (gridColumns - 1) / 2.f) * gridCell,
                                       -row * gridCell, 0};
            if (auto* pick = copy.GetComponent<PickAvatar>()) {
                // The button's number is the picture's index in s, the same index ShowAvatar
                // takes.
                pick->avatar_num = static_cast<int>(i);
                if (pick->avatar) pick->avatar->sprite = s[i];
            }
        }
    }
    // Runs even when there is no grid to build, so the pages are hidden and the home panel opens
    // either way.
    TurnOff();
    if (p) p->ClickHome();  // the game opens on the home panel
}

void ProfileEditor::TurnOff() {
    for (GameObject* page : {You_canvas, Profile_canvas})
        if (page) page->SetActive(false);
}

void ProfileEditor::EditIn() {
    if (EditProfile_a) EditProfile_a->OpenUI();
}

// Brings back the layers that Edit hid; Save and Cancel leave them hidden, as the list is still
// open then.
void ProfileEditor::EditOut() {
    if (EditProfile_a) EditProfile_a->CloseUI();
    SetLayers(true);
}

void ProfileEditor::Edit(int n) {
    if (n < 0 || n >= static_cast<int>(EditProfile.size())) return;
    // Set before anything else, since Save and CanSave go by this number.
    currentToEdit = n;
    // Emptied so that text typed for one item cannot be saved into the next.
    if (inputfield) inputfield->text.clear();
    SetLayers(false);
    if (EditProfile_a) EditProfile_a->CloseUI();
    if (FieldEditor_a) FieldEditor_a->OpenUI();
    const int language = Language(platform().prefs);
    const ToChange& item = EditProfile[static_cast<size_t>(n)];
    SetShown(Title, InLanguage(item.title, language));
    SetShown(Inputfield_title, InLanguage(item.title, language));
    if (n == kAvatarItem) {
        SetScene(false);
    } else {
        SetScene(true);
        numOfChar = item.numOfChar;
        if (inputfield) {
            // Names and handles take only what an e-mail address may hold.
            inputfield->contentType =
                n == 1 ? InputField::ContentType::Standard : InputField::ContentType::EmailAddress;
            inputfield->characterLimit = item.numOfChar;
        }
        SetShown(Inputfield_text, InLanguage(item.inputfields_text, language));
    }
    SetShown(save_text, InLanguage(save_s, language));
    SetShown(cancel_text, InLanguage(cancel_s, language));
}

// Text parts and avatar grid exclude each other: true shows the first, false the second.
void ProfileEditor::SetScene(bool b) {
    for (GameObject* part : Scene)
        if (part) part->SetActive(b);
    if (PhotoScene) PhotoScene->SetActive(!b);
}

// Counts characters, not bytes: "Żółw" takes 7 bytes in UTF-8 but counts as 4, shown as "4/20"
// when numOfChar is 20.
std::string ProfileEditor::NumOfChars() const {
    const size_t typed = inputfield ? Utf8CharacterCount(inputfield->text) : 0;
    return std::to_string(typed) + "/" + std::to_string(numOfChar);
}

void ProfileEditor::CanSave() {
    if (!save_b) return;
    const size_t typed = inputfield ? Utf8CharacterCount(inputfield->text) : 0;
    // Four characters leave the button off and five turn it on. The avatar item is exempt because
    // its text field stays empty. Save does not check the length itself, so the rule is kept here.
    save_b->interactable = typed > 4 || currentToEdit == kAvatarItem;
}

// Writes to memory and refreshes just the texts that show the changed value. It returns to the
// list even when nothing was stored.
void ProfileEditor::Save() {
    if (GameManager && inputfield) {
        const std::string& typed = inputfield->text;
        switch (currentToEdit) {
            case 0:
                GameManager->PlayerName = typed;
                UpdateNames();
                break;
            case 1:
                GameManager->PlayerBio = typed;
                UpdateBio();
                break;
            case 2:
                GameManager->PlayerInstagram = typed;
                UpdateSocials();
                break;
            case 3:
                GameManager->PlayerYoutube = typed;
                UpdateSocials();
                break;
            default:  // the avatar was taken when it was picked
                break;
        }
    }
    BackToList();
}

void ProfileEditor::Cancel() {
    BackToList();
}

void ProfileEditor::BackToList() {
    if (EditProfile_a) EditProfile_a->OpenUI();
    if (FieldEditor_a) FieldEditor_a->CloseUI();
}

void ProfileEditor::SetLayers(bool shown) {
    if (!p) return;
    for (PanelLayer* layer : {p->YouCanvas, p->GameCanvas})
        if (layer) layer->shown = shown;
}

// The pictures' count bounds n, so an empty list leaves the image untouched for every n.
void ProfileEditor::ShowAvatar(Image* image, int n) const {
    if (!image || n < 0 || static_cast<size_t>(n) >= s.size()) return;
    image->sprite = s[static_cast<size_t>(n)];
    image->preserveAspect = true;
}
