// The player's profile: the page that shows the name, biography, social buttons and avatar, the
// edit-profile page that lists the five items, and the field editor that changes one of them
// (a text input, or a grid of avatars for the picture). The values live in the game state and
// reach storage with its next save; here they only change in memory and show.
//
// Item numbers: 0 name, 1 biography, 2 Instagram handle, 3 YouTube handle, 4 avatar. A text
// needs more than 4 characters to be saved, and the field always opens empty.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "state/state_links.h"

class Button;
class Image;
class InputField;
class PanelHandler;
class Popup;
class SaveScript;
class Text;
class TextsHandler;

// One editable item, as the scene describes it.
struct ToChange {
    std::vector<std::string> title;             // per language
    int numOfChar = 0;                          // the most characters the item takes
    std::vector<std::string> inputfields_text;  // per language, the prompt beside the field
};

class ProfileEditor : public Component, public ProfilePages {
public:
    static constexpr int kAvatarItem = 4;

    std::string_view Kind() const override { return "ProfileEditor"; }
    std::vector<Field> PublicFields() override;

    // Finds the bottom bar, the game state and where its texts are shown.
    void Awake() override;
    // Refreshes the character counter and whether the save button can be pressed.
    void Update(float dt) override;

    // Shows the loaded profile, makes the avatar buttons and opens the home panel. The game
    // state's load calls it once the profile values are in memory.
    void AfterLoad() override;
    // Opens the field editor for item n (0 to 4).
    void Edit(int n);
    // Opens and closes the edit-profile page.
    void EditIn();
    void EditOut();
    // Stores the typed text in the item being edited and goes back to the edit-profile page.
    void Save();
    // Goes back to the edit-profile page and stores nothing.
    void Cancel();
    void UpdateNames();
    void UpdateBio();
    // Places the social row by which handles are set.
    void UpdateSocials();
    // One button per avatar picture under Content.
    void SpawnAvatars();
    // Whether the save button can be pressed: more than 4 characters typed, or the avatar item.
    void CanSave();
    // The image shows avatar picture number n with its aspect kept; an n outside the pictures
    // (a broken store) leaves it as it was.
    void ShowAvatar(Image* image, int n) const override;

    // ---- set in the scene ----
    std::vector<ToChange> EditProfile;
    Text* Title = nullptr;
    Text* Inputfield_title = nullptr;
    Text* Inputfield_text = nullptr;
    Text* Chars_text = nullptr;
    InputField* inputfield = nullptr;
    Popup* EditProfile_a = nullptr;  // the edit-profile page, "isOpen"
    Popup* FieldEditor_a = nullptr;  // the field editor, "isOpen"
    Button* save_b = nullptr;
    std::vector<GameObject*> Scene;    // the parts of the field editor for text items
    GameObject* PhotoScene = nullptr;  // the avatar grid
    // ---- found at set-up ----
    PanelHandler* p = nullptr;
    SaveScript* GameManager = nullptr;
    TextsHandler* Texts = nullptr;
    // ---- the item being edited ----
    int numOfChar = 0;
    int currentToEdit = 0;
    // ---- set in the scene ----
    // 0: the part of the social row that is never hidden; 1 the Instagram, 2 the YouTube button.
    std::array<GameObject*, 3> SocialsTransforms{};
    GameObject* Content = nullptr;
    ::Prefab Prefab;             // one avatar button, carrying a PickAvatar
    std::vector<std::string> s;  // the avatar pictures, by PlayerAvatar
    int gridColumns = 4;         // how the avatar buttons are laid out under Content
    float gridCell = 220;
    Text* cancel_text = nullptr;
    Text* save_text = nullptr;
    std::vector<std::string> cancel_s;
    std::vector<std::string> save_s;
    GameObject* You_canvas = nullptr;
    GameObject* Profile_canvas = nullptr;

private:
    std::string NumOfChars() const;
    void SetScene(bool b);
    void TurnOff();
    // Both pages' layers of the bar, shown or hidden together.
    void SetLayers(bool shown);
    // Back from the field editor to the edit-profile page.
    void BackToList();
};
