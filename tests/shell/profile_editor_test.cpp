/*
 * Walks through the profile pages by pressing the scene's buttons, then compares the game state
 * with the texts, pictures and positions on screen. The fixture leaves the edit-profile list open;
 * from there EditAndSave opens a row's field editor, types and saves. An accepted save returns to
 * the list, so calls can follow one another, while a refused one leaves the editor open until it
 * is cancelled. Two parameterised suites run one test over a table, one for the text items and one
 * for the social row. Tests that need a stored preference before the first frame build their own
 * harness, since the fixture has already started the game.
 */
#include "shell/profile_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "shell/panel_handler.h"
#include "shell/pick_avatar.h"
#include "tests/support/game_harness.h"

namespace {

// The profile in the real scene: opened from the bar, the edit-profile page open.
class ProfileTest : public ::testing::Test {
protected:
    // The work is in Open because ASSERT macros return from the function they stand in, which a
    // constructor does not allow. A failed ASSERT there leaves only Open, and the test body still
    // runs.
    ProfileTest() { Open(); }
    void Open() {
        game.Step(1);
        editor = game.scene().FindComponent<ProfileEditor>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(game.Press("ProfileButton"));
        game.WaitForPopup();
        EXPECT_TRUE(game.Press("EditProfileButton"));
        game.WaitForPopup();
        game.WaitForPopup();
    }
    // Opens the field editor of a row, types the text and presses save; false when the save
    // button ignored the press.
    bool EditAndSave(const char* row, const std::string& typed) {
        // EXPECT and not ASSERT, since fatal checks do not compile in a function that returns a
        // value.
        EXPECT_TRUE(game.Press(row));
        game.WaitForPopup();
        // Goes through the field's typing rules, so characters its content type refuses are
        // dropped, as they would be for a player. Setting the text directly would skip that.
        Input().SetTextAsTyped(typed);
        game.Step(1);  // the save rule runs every frame
        const bool saved = game.Press("FieldSaveButton");
        game.WaitForPopup();
        return saved;
    }
    // One input field serves all the text items. Its limit and content type depend on the row that
    // was opened last.
    InputField& Input() { return *game.scene().Find("ProfileInput")->GetComponent<InputField>(); }
    GameObject& Object(const char* name) { return *game.scene().Find(name); }

    GameHarness game;
    // Belongs to the running scene. After a restart it must be looked up again, as the restart
    // test does.
    ProfileEditor* editor = nullptr;
};

// A row of the list with the field of the game state it writes. The pointer to member lets one
// test body read whichever field the case names.
struct ItemCase {
    const char* row;
    std::string SaveScript::*field;
    const char* shown;  // where the saved text shows; empty for the social items
};

// ProfileTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TextItems : public ProfileTest, public ::testing::WithParamInterface<ItemCase> {};

// Checks both sides of the shortest length allowed: "abcd" is refused and must leave the state
// empty, "abcde" is stored.
TEST_P(TextItems, TakeFiveCharactersButNotFour) {
    const ItemCase& c = GetParam();
    EXPECT_FALSE(EditAndSave(c.row, "abcd")) << "four characters cannot be saved";
    EXPECT_EQ(game.state().*c.field, "");
    // After the refused save the field editor is still open, and the list has to come back before
    // the row can be pressed again.
    EXPECT_TRUE(game.Press("FieldCancelButton"));
    game.WaitForPopup();
    EXPECT_TRUE(EditAndSave(c.row, "abcde"));
    EXPECT_EQ(game.state().*c.field, "abcde");
    // An empty string marks an item without a text of its own to compare; the handles show as
    // buttons instead.
    if (*c.shown) {
        EXPECT_EQ(game.TextOf(c.shown), "abcde");
    }
    EXPECT_TRUE(Object("EditProfilePage").activeSelf()) << "saving goes back to the list";
}

// The row also names the case, as in Profile/TextItems.TakeFiveCharactersButNotFour/BioRow, so
// rows must be unique and made of characters gtest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Profile, TextItems,
    ::testing::Values(ItemCase{"UsernameRow", &SaveScript::PlayerName, "ProfileName"},
                      ItemCase{"BioRow", &SaveScript::PlayerBio, "ProfileBio"},
                      ItemCase{"InstagramRow", &SaveScript::PlayerInstagram, ""},
                      ItemCase{"YoutubeRow", &SaveScript::PlayerYoutube, ""}),
    [](const auto& info) { return std::string(info.param.row); });

TEST_F(ProfileTest, TheNameShowsPlainAndAfterAnAt) {
    EXPECT_TRUE(EditAndSave("UsernameRow", "Zosia_Films"));
    EXPECT_EQ(game.TextOf("ProfileName"), "Zosia_Films");
    EXPECT_EQ(game.TextOf("ProfileHandle"), "@Zosia_Films");
}

TEST_F(ProfileTest, TheFieldOpensEmptyWithTheItemsLimitAndCountsWhatIsTyped) {
    // Saved first, so that the empty field below proves the stored name is left out and not merely
    // missing.
    EXPECT_TRUE(EditAndSave("UsernameRow", "Zosia_Films"));
    ASSERT_TRUE(game.Press("UsernameRow"));
    game.WaitForPopup();
    EXPECT_EQ(Input().text, "") << "the current value is not filled in";
    EXPECT_EQ(Input().characterLimit, 20);
    EXPECT_EQ(Input().contentType, InputField::ContentType::EmailAddress);
    // Seven characters are typed and six remain, which is why the counter reads 6/20.
    Input().SetTextAsTyped("Zosia F");  // the space is not taken
    game.Step(1);
    EXPECT_EQ(game.TextOf("InputCounter"), "6/20");
    EXPECT_EQ(game.TextOf("FieldEditorTitle"), "Name");
    EXPECT_EQ(game.TextOf("FieldSaveLabel"), "Save");
    EXPECT_EQ(game.TextOf("FieldCancelButton"), "Cancel");

    ASSERT_TRUE(game.Press("FieldCancelButton"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("BioRow"));
    game.WaitForPopup();
    EXPECT_EQ(Input().contentType, InputField::ContentType::Standard) << "a bio takes anything";
    // 17 characters including the two spaces, but 26 bytes in UTF-8, because nine of the letters
    // take two bytes each.
    Input().SetTextAsTyped("Zażółć gęślą jaźń");
    game.Step(1);
    EXPECT_EQ(game.TextOf("InputCounter"), "17/80") << "characters, not bytes";
}

TEST_F(ProfileTest, CancellingLeavesTheGameStateAsItWas) {
    ASSERT_TRUE(game.Press("UsernameRow"));
    game.WaitForPopup();
    // The field drops the space and keeps 11 characters, long enough to be saved, so only the
    // cancel keeps them out of the state.
    Input().SetTextAsTyped("Someone Else");
    game.Step(1);
    ASSERT_TRUE(game.Press("FieldCancelButton"));
    game.WaitForPopup();
    EXPECT_EQ(game.state().PlayerName, "");
    EXPECT_TRUE(Object("EditProfilePage").activeSelf());
    EXPECT_FALSE(Object("FieldEditor").activeSelf());
}

TEST_F(ProfileTest, TheEditorHidesTheProfileLayerUntilTheListIsLeft) {
    const PanelLayer& layer = *Object("YouCanvas").GetComponent<PanelLayer>();
    // The list is already open here and the layer still shows. Opening the field editor is what
    // hides it, and returning to the list does not bring it back; the list's own back button does.
    EXPECT_TRUE(layer.shown);
    ASSERT_TRUE(EditAndSave("BioRow", "hello there"));
    EXPECT_FALSE(layer.shown) << "still hidden back on the list";
    ASSERT_TRUE(game.Press("EditProfileBack"));
    game.WaitForPopup();
    EXPECT_TRUE(layer.shown);
    EXPECT_FALSE(Object("EditProfilePage").activeSelf());
}

TEST_F(ProfileTest, TheAvatarItemSavesWithAnEmptyFieldAndChangesNothingMore) {
    ASSERT_TRUE(game.Press("ChangePhotoButton"));
    game.WaitForPopup();
    // The save rule has to run once for the newly opened item, or the button would still follow
    // the item before it.
    game.Step(1);
    EXPECT_FALSE(Object("TextScene").activeSelf());
    EXPECT_TRUE(Object("PhotoScene").activeSelf());
    EXPECT_EQ(game.TextOf("FieldEditorTitle"), "Profile photo");
    EXPECT_EQ(game.TextOf("InputTitle"), "Profile photo");
    // A copy, not a reference, so the comparison after the press is with the values from before
    // it.
    const SaveScript before = game.state();
    EXPECT_TRUE(game.Press("FieldSaveButton")) << "the avatar item is never refused";
    EXPECT_EQ(game.state().PlayerName, before.PlayerName);
    EXPECT_EQ(game.state().PlayerAvatar, before.PlayerAvatar);
}

TEST_F(ProfileTest, PickingAnAvatarShowsItAndTintsOnlyItsButton) {
    const auto& buttons = game.scene().FindAll("PickAvatar");
    ASSERT_GE(buttons.size(), 8u);
    // The rest of the test relies on this order: button i stands for picture i, so buttons[2] must
    // select s[2].
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->GetComponent<PickAvatar>()->avatar_num, static_cast<int>(i));
    ASSERT_TRUE(game.Press("ChangePhotoButton"));
    game.WaitForPopup();
    game.Step(1);
    const Color untouched = buttons[0]->GetComponent<Image>()->color;
    for (int round = 0; round < 2; ++round) {  // the chosen one again: the same tints again
        // Pressed on the component itself, because the buttons share one name and a press by name
        // could not pick the third.
        buttons[2]->GetComponent<Button>()->Press();
        EXPECT_EQ(game.state().PlayerAvatar, 2);
        const Image& avatar = *Object("avatar").GetComponent<Image>();
        EXPECT_EQ(avatar.sprite, editor->s[2]);
        EXPECT_TRUE(avatar.preserveAspect);
        // c[1] is the tint of the chosen button and c[0] that of the others. With button 2 chosen,
        // the loop expects c[1] at index 2 and c[0] everywhere else.
        const PickAvatar& chosen = *buttons[2]->GetComponent<PickAvatar>();
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->GetComponent<Image>()->color, chosen.c[i == 2 ? 1 : 0]) << i;
    }
    EXPECT_NE(untouched, buttons[2]->GetComponent<Image>()->color);
}

TEST_F(ProfileTest, TheSavedProfileIsShownAfterTheNextStart) {
    ASSERT_TRUE(EditAndSave("UsernameRow", "Zosia_Films"));
    ASSERT_TRUE(EditAndSave("BioRow", "Short clips every day"));
    ASSERT_TRUE(game.Press("ChangePhotoButton"));
    game.WaitForPopup();
    game.Step(1);
    game.scene().FindAll("PickAvatar")[5]->GetComponent<Button>()->Press();
    // The state is written out before the restart, which builds the game again from what was
    // stored.
    game.state().Save();
    game.Restart();
    // No button is pressed after the restart: the texts and the picture must be filled in when the
    // scene starts, not when the profile is opened.
    game.Step(1);
    EXPECT_EQ(game.TextOf("ProfileName"), "Zosia_Films");
    EXPECT_EQ(game.TextOf("ProfileHandle"), "@Zosia_Films");
    EXPECT_EQ(game.TextOf("ProfileBio"), "Short clips every day");
    EXPECT_EQ(game.scene().Find("avatar")->GetComponent<Image>()->sprite,
              game.scene().FindComponent<ProfileEditor>()->s[5]);
}

TEST(ProfileStart, OpensOnHomeWithTheProfilePagesOffAndOneButtonPerAvatar) {
    GameHarness game;
    // Set before the first frame, since the scene reads it at its start.
    game.engine().prefs.SetInt("PlayerAvatar", 99);  // from a broken store
    game.Step(1);
    auto* bar = game.scene().FindComponent<PanelHandler>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->p, PanelHandler::home);
    EXPECT_EQ(game.scene().Find("HomeButtonIcon")->GetComponent<Image>()->color, bar->iconColor[0])
        << "the profile's load opened the home panel";
    EXPECT_FALSE(bar->YouCanvas->shown);
    EXPECT_FALSE(game.scene().Find("cYou")->activeSelf());
    EXPECT_FALSE(game.scene().Find("cProfile")->activeSelf());
    const auto* editor = game.scene().FindComponent<ProfileEditor>();
    // The buttons follow the editor's pictures, so adding a picture must add a button.
    EXPECT_EQ(game.scene().FindAll("PickAvatar").size(), editor->s.size());
    EXPECT_EQ(game.scene().Find("avatar")->GetComponent<Image>()->sprite, editor->s[0])
        << "a picture number past the pictures leaves the first one";
}

TEST(ProfileLanguage, TheLabelsFollowThePlayersLanguage) {
    GameHarness game;
    // 1 is Polish. It is stored before the first frame so that the labels are set in that language
    // from the start.
    game.engine().prefs.SetInt("language", 1);
    game.Step(1);
    ASSERT_TRUE(game.Press("ProfileButton"));
    game.WaitForPopup();
    EXPECT_EQ(game.TextOf("EditProfileLabel"), "Edytuj profil");
    EXPECT_EQ(game.TextOf("EditProfileTitle"), "Edytuj profil");
    EXPECT_EQ(game.TextOf("ChangePhotoTitle"), "Zmień zdjęcie");
    EXPECT_EQ(game.TextOf("UsernameTitle"), "Nazwa");
    EXPECT_EQ(game.TextOf("YoutubeDesc"), "Dodaj swój YouTube do profilu");
    ASSERT_TRUE(game.Press("EditProfileButton"));
    game.WaitForPopup();
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("BioRow"));
    game.WaitForPopup();
    // These three belong to the field editor, so they can only be checked once a row has been
    // opened.
    EXPECT_EQ(game.TextOf("FieldEditorTitle"), "Opis");
    EXPECT_EQ(game.TextOf("FieldSaveLabel"), "Zapisz");
    EXPECT_EQ(game.TextOf("FieldCancelButton"), "Anuluj");
}

// The social row, laid out by which handles are set.
struct RowCase {
    const char* name;
    const char* instagram;
    const char* youtube;
    // The x expected for the edit button, which moves left to make room: 0 with no handle set,
    // -55.95 with one, -112.7 with both.
    float entry0;
    bool instagramShown;
    // Checked even when the button is hidden, since a hidden button must not be moved.
    float instagramX;
    bool youtubeShown;
    float youtubeX;
};

class SocialRow : public ProfileTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SocialRow, PlacesItsPartsByTheSetHandles) {
    const RowCase& c = GetParam();
    // Both set first, so a hidden button's last place is a known one.
    game.state().PlayerInstagram = "someone";
    game.state().PlayerYoutube = "someone";
    editor->UpdateSocials();
    game.state().PlayerInstagram = c.instagram;
    game.state().PlayerYoutube = c.youtube;
    // Only this second call is under test. With one handle set, its button stands at 125.5
    // whichever of the two it is; a hidden one stays where the first call put it.
    editor->UpdateSocials();
    const GameObject& entry0 = Object("EditProfileButton");
    const GameObject& instagram = Object("InstagramButton");
    const GameObject& youtube = Object("YoutubeButton");
    EXPECT_EQ(entry0.transform.position, (Vec3{c.entry0, -440, 0}));
    EXPECT_EQ(instagram.activeSelf(), c.instagramShown);
    EXPECT_EQ(instagram.transform.position, (Vec3{c.instagramX, -440, 0}));
    EXPECT_EQ(youtube.activeSelf(), c.youtubeShown);
    EXPECT_EQ(youtube.transform.position, (Vec3{c.youtubeX, -440, 0}));
}

// A hidden button keeps where it stood with both set: 68.75 and 175.
INSTANTIATE_TEST_SUITE_P(
    Profile, SocialRow,
    ::testing::Values(RowCase{"Both", "insta", "tube", -112.7f, true, 68.75f, true, 175},
                      RowCase{"InstagramOnly", "insta", "", -55.95f, true, 125.5f, false, 175},
                      RowCase{"YoutubeOnly", "", "tube", -55.95f, false, 68.75f, true, 125.5f},
                      RowCase{"Neither", "", "", 0, false, 68.75f, false, 175}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through the editor instead of calling UpdateSocials, so it also shows that a save lays out
// the row again.
TEST_F(ProfileTest, ANewYoutubeHandleAloneShowsItsButtonWhereTheRowStarts) {
    ASSERT_TRUE(EditAndSave("YoutubeRow", "zosia_films"));
    EXPECT_TRUE(Object("YoutubeButton").activeSelf());
    EXPECT_FALSE(Object("InstagramButton").activeSelf());
    EXPECT_EQ(Object("YoutubeButton").transform.position, (Vec3{125.5f, -440, 0}));
    EXPECT_EQ(Object("EditProfileButton").transform.position, (Vec3{-55.95f, -440, 0}));
}

}  // namespace
