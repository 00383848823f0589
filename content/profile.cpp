/*
 * Builds the player's profile page and the two full-screen pages that edit it, and wires them to
 * the components that run them. ProfileEditor receives the presses and holds the item table, the
 * popups and the input controls; YouHandler and TextsHandler receive pointers to labels together
 * with the texts to put in them, which is why many labels are made empty. An item number, 0 to 4,
 * is the thread through it all: it is the index in kItems, the index in the editor's list and the
 * argument of Edit.
 */
#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "shell/pick_avatar.h"
#include "shell/profile_editor.h"
#include "shell/social.h"
#include "shell/texts_handler.h"
#include "shell/you_handler.h"

using namespace look;

namespace {

// The player's avatar pictures, made by the build (assets/CMakeLists.txt).
constexpr int kAvatars = 8;
// The social row is laid out in its own units, then scaled up to the page.
constexpr float kSocialRowScale = 1.4f;

// Avatar picture n, from 0.
std::string AvatarPicture(int n) {
    // The leading zero is fixed, so 0 gives "avatars/01" and 7 gives "avatars/08". From n = 9 the
    // name would have three digits, "avatars/010", so more pictures than nine need another way of
    // padding.
    return "avatars/0" + std::to_string(n + 1);
}

// One editable item. The order of the table is part of its meaning, since the rows and the photo
// button refer to items by number.
struct Item {
    const char* title;   // text key
    // Null for an item that is not typed in; BuildProfile then passes an empty list instead of
    // looking up a key.
    const char* prompt;  // text key
    // Length allowed for the typed text, 0 for the avatar, which is picked from a grid.
    int numOfChar;
};

// By item number: name, biography, Instagram, YouTube, avatar.
constexpr Item kItems[] = {
    {"profile.item.name", "profile.prompt.name", 20},
    {"profile.item.bio", "profile.prompt.bio", 80},
    {"profile.item.instagram", "profile.prompt.instagram", 30},
    {"profile.item.youtube", "profile.prompt.youtube", 30},
    {"profile.item.avatar", nullptr, 0},
};

// The icon takes no taps, so a press on it reaches the control it lies on. A caller that wants the
// icon itself pressed has to turn raycastTarget on again, as the back arrow does.
Image& Icon(GameObject& parent, const std::string& name, Vec2 position, float size, Color color,
            const char* icon) {
    Image& image = Filled(parent, name, kCentre, position, {size, size}, color);
    image.sprite = icon;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// The profile page: the avatar, the name twice, the biography and the social row.
void ProfilePage(const AreaContext& area, ProfileEditor& editor, YouHandler& labels,
                 TextsHandler& texts) {
    const Vec2 screen = area.canvas.transform.size;
    const float height = screen.y - kTopBarHeight;
    // Its centre is half its height above the bottom edge, so it reaches from the bottom up to the
    // top bar and leaves the bar free. With a screen 1920 high and a bar of 120 it would be 1800
    // high, centred at 900.
    Image& panel =
        Filled(area.canvas, "YouCanvas", kBottom, {0, height / 2}, {screen.x, height}, kClear);
    GameObject& layer = panel.gameObject();
    layer.AddComponent<PanelLayer>().shown = false;
    // The editor gets this inner area, not the panel, so it can switch the page without touching
    // the layer's own shown flag.
    GameObject& page = Area(layer, "cYou", kCentre, {0, 0}, {screen.x, height});
    editor.You_canvas = &page;

    // Three nested squares with sides 272, 256 and 240 make the ring: a corner radius of half the
    // side turns the first two into discs, and each step leaves a rim 8 wide. Change a size and
    // its radius together.
    Image& ring = Filled(page, "AvatarRing", kTop, {0, -250}, {272, 272}, kAccent);
    ring.cornerRadius = 136;
    Image& back = Filled(ring.gameObject(), "AvatarBack", kCentre, {0, 0}, {256, 256}, kCard);
    back.cornerRadius = 128;
    Image& avatar = Filled(back.gameObject(), "avatar", kCentre, {0, 0}, {240, 240}, kInk);
    avatar.preserveAspect = true;
    avatar.raycastTarget = false;
    avatar.sprite = AvatarPicture(0);  // until the load shows the player's

    // The name over the handle: both grow only as far as their boxes go.
    Text& name = SnugLabel(page, "ProfileName", kTop, {0, -440}, {960, 70}, "", type::kTitle, kInk);
    name.bold = true;
    Text& handle =
        SnugLabel(page, "ProfileHandle", kTop, {0, -500}, {960, 44}, "", type::kBody, kMuted);
    Text& bio = Label(page, "ProfileBio", kTop, {0, -580}, {900, 100}, "", type::kBody, kInk);
    // The big name comes first and the handle second; swapping them would put the texts on the
    // wrong lines.
    texts.NameTexts = {&name, &handle};
    texts.NoName_s = area.Texts("profile.noName");
    texts.NoHandle_s = area.Texts("card.noName");
    texts.BioTexts = &bio;

    // The row's three places come from the editor, by which handles are set.
    GameObject& row = Area(page, "SocialRow", kTop, {0, -140}, {0, 0});
    // The scale multiplies the children's positions as well as their sizes. The edit button at
    // -440 ends up 616 below the row's origin, so 756 below the page's top, and its 250 by 70
    // becomes 350 by 98.
    row.transform.scale = {kSocialRowScale, kSocialRowScale, 1};
    Image& edit = Filled(row, "EditProfileButton", kCentre, {0, -440}, {250, 70}, kCard);
    edit.cornerRadius = 35;
    Pressable(edit.gameObject(), "ProfileEditor.EditIn", [&editor] { editor.EditIn(); });
    // Left empty here; its texts reach YouHandler at the end of BuildProfile.
    labels.EditProfile = &Label(edit.gameObject(), "EditProfileLabel", kCentre, {0, 0}, {240, 60},
                                "", type::kCaption, kInk);
    auto& social = row.AddComponent<Social>();
    social.instagramAddress = area.content.ConfigText("instagramProfileAddress", "");
    social.youtubeAddress = area.content.ConfigText("youtubeProfileAddress", "");
    // The starting places are not meant to fit together: this button begins at x 33.75 while the
    // edit button, centred at 0, reaches to 125.
    Image& instagram = Filled(row, "InstagramButton", kCentre, {68.75f, -440}, {70, 70}, kCard);
    instagram.cornerRadius = 35;
    Icon(instagram.gameObject(), "InstagramIcon", {0, 0}, 40, Rgb(0xE1306C), "icon:instagram");
    Pressable(instagram.gameObject(), "Social.OpenInstagram",
              [&social] { social.OpenInstagram(); });
    Image& youtube = Filled(row, "YoutubeButton", kCentre, {175, -440}, {70, 70}, kCard);
    youtube.cornerRadius = 35;
    Icon(youtube.gameObject(), "YoutubeIcon", {0, 0}, 40, Rgb(0xFF0000), "icon:youtube-play");
    Pressable(youtube.gameObject(), "Social.OpenYoutube", [&social] { social.OpenYoutube(); });
    // The order is edit, Instagram, YouTube. The editor knows the three only by their place in
    // this list, so keep it when adding or moving a button.
    editor.SocialsTransforms = {&edit.gameObject(), &instagram.gameObject(), &youtube.gameObject()};
}

// One row of the edit-profile page: a title over a hint, pressing it edits item n.
void ItemRow(GameObject& card, ProfileEditor& editor, const std::string& name, int n, float y,
             Text*& title, Text*& hint) {
    // The two pointers are passed by reference and set here, which fills the caller's YouHandler
    // fields directly. The lambda copies n, a parameter gone once this returns, but refers to the
    // editor, which lives on in the scene.
    Image& row = Filled(card, name + "Row", kTop, {0, y}, {960, 150}, kCard);
    row.cornerRadius = 28;
    Pressable(row.gameObject(), "ProfileEditor.Edit", [&editor, n] { editor.Edit(n); });
    // With the pivot moved to the left edge, x 40 is where the text starts. With the pivot left in
    // the middle, the 800 wide box would run from -360 to 440 and hang out of the row.
    title = &Label(row.gameObject(), name + "Title", {0, 0.5f}, {40, 26}, {800, 50}, "",
                   type::kLead, kInk, TextAlign::Left);
    title->gameObject().transform.pivot = {0, 0.5f};
    title->bold = true;
    hint = &Label(row.gameObject(), name + "Desc", {0, 0.5f}, {40, -30}, {800, 40}, "",
                  type::kCaption, kMuted, TextAlign::Left);
    hint->gameObject().transform.pivot = {0, 0.5f};
    // Placed from the row's middle: 420 of the 480 to the right edge. The pencil starts at 878
    // from the left, clear of the title's box, which ends at 840.
    Icon(row.gameObject(), name + "Pencil", {420, 0}, 44, kMuted, "icon:pencil");
}

// A page over the whole screen, bars included, opened by its "isOpen" flag; returns its body.
GameObject& FullScreenPage(GameObject& pages, const std::string& name, int sortingOrder,
                           Popup*& popup) {
    // The flag differs from BuildPopup's default, "isOpened", so code that opens these pages must
    // set "isOpen".
    const BuiltPopup built =
        BuildPopup(pages, name, {0, 0}, pages.transform.size, sortingOrder, "isOpen");
    // The struct is local but its members are references, so this points at the popup in the scene
    // and outlives the call.
    popup = &built.popup;
    // Dereferenced without a test: this relies on BuildPopup putting an Image on the card.
    // Squaring its corners and repainting it turns the card into a plain page.
    Image& body = *built.card.GetComponent<Image>();
    body.cornerRadius = 0;
    body.color = kBackground;
    return built.card;
}

// The edit-profile page: the photo and the four text items.
void EditProfilePage(GameObject& pages, ProfileEditor& editor, YouHandler& labels) {
    // Order 12 lies below the field editor's 14, so the field editor covers this page when opened
    // from it.
    GameObject& card = FullScreenPage(pages, "EditProfilePage", 12, editor.EditProfile_a);

    // Icon centres what it makes and turns its taps off, so the arrow is moved to the top left
    // corner and made tappable again; without the latter the press below would not arrive.
    Image& back = Icon(card, "EditProfileBack", {0, 0}, 64, kInk, "icon:chevron-left");
    back.gameObject().transform.anchor = {0, 1};
    back.gameObject().transform.position = {80, -110, 0};
    back.raycastTarget = true;
    Pressable(back.gameObject(), "ProfileEditor.EditOut", [&editor] { editor.EditOut(); });
    labels.EditProfile_title =
        &Label(card, "EditProfileTitle", kTop, {0, -110}, {700, 80}, "", type::kTitle, kInk);
    labels.EditProfile_title->bold = true;

    Image& photo = Filled(card, "ChangePhotoButton", kTop, {0, -330}, {240, 240}, kCard);
    photo.cornerRadius = 120;
    // Item 4 is the avatar, the last entry of kItems.
    Pressable(photo.gameObject(), "ProfileEditor.Edit", [&editor] { editor.Edit(4); });
    Icon(photo.gameObject(), "ChangePhotoIcon", {0, 0}, 96, kMuted, "icon:camera");
    labels.Changephoto_title =
        &Label(card, "ChangePhotoTitle", kTop, {0, -490}, {700, 50}, "", type::kBody, kTeal);

    // The numbers must match the order of kItems. Rows are 150 high and 170 apart, which leaves
    // gaps of 20.
    ItemRow(card, editor, "Username", 0, -640, labels.Username_title, labels.Username_desc);
    ItemRow(card, editor, "Bio", 1, -810, labels.Bio_title, labels.Bio_desc);
    ItemRow(card, editor, "Instagram", 2, -980, labels.Instagram_title, labels.Instagram_desc);
    ItemRow(card, editor, "Youtube", 3, -1150, labels.Youtube_title, labels.Youtube_desc);
}

// One avatar button of the grid: a disc tinted by the choice, the picture on it.
Prefab AvatarButton() {
    // Runs once for each button made from the prefab. It captures nothing, so it does not depend
    // on this page's locals, and the press refers to the PickAvatar on the very object being
    // built.
    return [](GameObject& object) {
        object.transform.size = {200, 200};
        Image& disc = object.AddComponent<Image>();
        disc.color = kCard;
        disc.cornerRadius = 100;
        auto& pick = object.AddComponent<PickAvatar>();
        // The first colour is the one the disc starts with, the second the accent for the chosen
        // avatar.
        pick.c = {kCard, kAccent};
        Image& picture = Filled(object, "AvatarPicture", kCentre, {0, 0}, {176, 176}, kInk);
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        pick.avatar = &picture;
        Pressable(object, "PickAvatar.Pick", [&pick] { pick.Pick(); });
    };
}

// The field editor: a text input with its title, prompt and counter, or the avatar grid.
void FieldEditor(const AreaContext& area, GameObject& pages, ProfileEditor& editor) {
    const Vec2 screen = area.canvas.transform.size;
    GameObject& card = FullScreenPage(pages, "FieldEditor", 14, editor.FieldEditor_a);

    Text& cancel =
        Label(card, "FieldCancelButton", {0, 1}, {130, -110}, {220, 60}, "", type::kBody, kMuted);
    Pressable(cancel.gameObject(), "ProfileEditor.Cancel", [&editor] { editor.Cancel(); });
    editor.cancel_text = &cancel;
    Image& save = Filled(card, "FieldSaveButton", {1, 1}, {-140, -110}, {220, 84}, kAccent);
    save.cornerRadius = 42;
    editor.save_b =
        &Pressable(save.gameObject(), "ProfileEditor.Save", [&editor] { editor.Save(); });
    editor.save_text = &Label(save.gameObject(), "FieldSaveLabel", kCentre, {0, 0}, {200, 60}, "",
                              type::kBody, kInk);
    editor.save_text->bold = true;
    editor.Title =
        &Label(card, "FieldEditorTitle", kTop, {0, -110}, {560, 70}, "", type::kValue, kInk);
    editor.Title->bold = true;

    // This area and PhotoScene share the same place on the card, for the editor to show one or the
    // other. Both have no height and sit at the top edge, so the offsets inside them count from
    // the top of the page.
    GameObject& textScene = Area(card, "TextScene", kTop, {0, 0}, {screen.x, 0});
    editor.Inputfield_title = &Label(textScene, "InputTitle", kTop, {0, -280}, {960, 50}, "",
                                     type::kBody, kMuted, TextAlign::Left);
    Image& field = Filled(textScene, "ProfileInput", kTop, {0, -380}, {960, 120}, kCard);
    field.cornerRadius = 24;
    editor.inputfield = &field.gameObject().AddComponent<InputField>();
    // The typed text is drawn by this component, on the same object as the InputField. Rich text
    // is off so that tags a player types appear as characters instead of styling the text.
    Text& typed = field.gameObject().AddComponent<Text>();
    typed.fontSize = type::kLead;
    typed.color = kInk;
    typed.alignment = TextAlign::Left;
    typed.richText = false;
    editor.Inputfield_text = &Label(textScene, "InputPrompt", kTop, {0, -480}, {960, 40}, "",
                                    type::kCaption, kMuted, TextAlign::Left);
    editor.Chars_text = &Label(textScene, "InputCounter", kTop, {0, -530}, {960, 40}, "",
                               type::kCaption, kMuted, TextAlign::Right);
    editor.Scene = {&textScene};

    GameObject& photoScene = Area(card, "PhotoScene", kTop, {0, 0}, {screen.x, 0});
    editor.PhotoScene = &photoScene;
    editor.Content = &Area(photoScene, "AvatarGrid", kTop, {0, -340}, {900, 0});
    editor.Prefab = AvatarButton();
    // Pushed in order, so the index in s is the number AvatarPicture takes: s[0] is "avatars/01".
    for (int i = 0; i < kAvatars; ++i)
        editor.s.push_back(AvatarPicture(i));
}

}  // namespace

void BuildProfile(const AreaContext& area) {
    GameObject& object = area.scene.CreateObject("ProfileEditor");
    auto& editor = object.AddComponent<ProfileEditor>();
    auto& labels = area.scene.CreateObject("YouHandler").AddComponent<YouHandler>();
    // TextsHandler joins the game state's object when there is one, otherwise the editor's own, so
    // the profile can be built without it. To have it on GameManager, that object must exist
    // before this call.
    GameObject* state = area.scene.Find("GameManager");
    auto& texts = state ? state->AddComponent<TextsHandler>() : object.AddComponent<TextsHandler>();

    // Keeps the order of kItems, so that Edit(n) finds item n at index n.
    for (const Item& item : kItems)
        editor.EditProfile.push_back(
            {area.Texts(item.title), item.numOfChar,
             item.prompt ? area.Texts(item.prompt) : std::vector<std::string>{}});
    editor.save_s = area.Texts("profile.save");
    editor.cancel_s = area.Texts("profile.cancel");

    ProfilePage(area, editor, labels, texts);
    // The two editing pages cover the whole screen, bars included, while the profile is open.
    GameObject& pages = Area(area.canvas, "cProfile", kCentre, {0, 0}, area.canvas.transform.size);
    // Both editing pages are children of this area, so switching it covers the two at once.
    editor.Profile_canvas = &pages;
    EditProfilePage(pages, editor, labels);
    FieldEditor(area, pages, editor);

    // The lists pair with label pointers set while the pages were built, such as Bio_title_s with
    // Bio_title. EditProfile_s has two labels to go with it, the button's and the page title.
    labels.EditProfile_s = area.Texts("profile.editProfile");
    labels.ChangePhoto_s = area.Texts("profile.changePhoto");
    labels.Username_title_s = area.Texts("profile.nameTitle");
    labels.Username_desc_s = area.Texts("profile.nameDesc");
    labels.Bio_title_s = area.Texts("profile.bioTitle");
    labels.Bio_desc_s = area.Texts("profile.bioDesc");
    labels.Instagram_title_s = area.Texts("profile.instagramTitle");
    labels.Instagram_desc_s = area.Texts("profile.instagramDesc");
    labels.Youtube_title_s = area.Texts("profile.youtubeTitle");
    labels.Youtube_desc_s = area.Texts("profile.youtubeDesc");
}
