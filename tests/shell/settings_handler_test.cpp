/*
 * Presses the rows of the settings popup in the real scene and checks the stored number, the text
 * beside the row or the page opened. A press stores its value and sets its own text at once. The
 * language row also reloads the scene, which takes two frames and puts the game back on the home
 * panel with the popup closed, so tests open it again and look objects up afresh. What the player
 * has earned or made lives in the game state, which must outlast that reload.
 */
#include "shell/settings_handler.h"

#include <gtest/gtest.h>

#include "economy/upgrade.h"
#include "platform/browser.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "shell/panel_handler.h"
#include "tests/support/game_harness.h"
#include "videos/video_handler.h"

namespace {

// The settings popup in the real scene, on a first start.
class SettingsTest : public ::testing::Test {
protected:
    // Start is kept apart from the constructor so that a test can call it again after Restart to
    // reach the same open popup.
    SettingsTest() { Start(); }
    // A start of the game, with the popup opened as the gear does.
    void Start() {
        game.Step(1);
        EXPECT_TRUE(game.Press("SettingsButton"));
        game.WaitForPopup();
    }
    Prefs& prefs() { return game.engine().prefs; }

    GameHarness game;
};

TEST_F(SettingsTest, AFirstStartShowsEnglishWithMusicAndSoundOn) {
    EXPECT_EQ(game.TextOf("LanguageCaption"), "Language");
    EXPECT_EQ(game.TextOf("LanguageValue"), "English");
    EXPECT_EQ(game.TextOf("MusicCaption"), "Music");
    EXPECT_EQ(game.TextOf("MusicValue"), "On");
    EXPECT_EQ(game.TextOf("SoundsCaption"), "Sound effects");
    EXPECT_EQ(game.TextOf("SoundsValue"), "On");
    EXPECT_EQ(game.TextOf("FacebookCaption"), "Facebook");
    EXPECT_EQ(game.TextOf("FacebookValue"), "Follow us");
    EXPECT_EQ(game.TextOf("PrivacyPolicyCaption"), "Privacy policy");
    EXPECT_EQ(game.TextOf("PrivacyPolicyValue"), "Privacy policy");
}

// Ties the preference a switch stores to the row that is pressed and the text that shows the
// result.
struct SwitchCase {
    const char* key;
    const char* row;
    const char* value;
};

class SettingSwitches : public SettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingSwitches, TurnOffFromTheirAbsentDefaultAndBackOn) {
    const SwitchCase& c = GetParam();
    // With nothing stored the switch counts as on, so the first press must store 0. The -1 default
    // in the reads below tells a stored 0 from a missing key.
    ASSERT_FALSE(prefs().HasKey(c.key));
    ASSERT_TRUE(game.Press(c.row));
    EXPECT_EQ(prefs().GetInt(c.key, -1), 0);
    EXPECT_EQ(game.TextOf(c.value), "Off");
    ASSERT_TRUE(game.Press(c.row));
    EXPECT_EQ(prefs().GetInt(c.key, -1), 1);
    EXPECT_EQ(game.TextOf(c.value), "On");
    game.Step(1);
    EXPECT_EQ(game.TextOf(c.value), "On") << "a switch reloads nothing";
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingSwitches,
                         ::testing::Values(SwitchCase{"Music", "MusicRow", "MusicValue"},
                                           SwitchCase{"Sound", "SoundsRow", "SoundsValue"}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(SettingsTest, AStoredOffShowsOffAfterARestart) {
    game.Press("MusicRow");
    // Lets the stored value reach the disk, from which the restart reads it.
    game.Step(1);
    game.Restart();
    Start();
    EXPECT_EQ(game.TextOf("MusicValue"), "Off");
    EXPECT_EQ(game.TextOf("SoundsValue"), "On");
}

// What a language switch must show: labels of every area, set in the new language.
struct LabelCase {
    const char* name;
    const char* english;
    const char* polish;
};

const LabelCase kLabels[] = {
    {"LanguageValue", "English", "Polski"},
    {"MusicCaption", "Music", "Muzyka"},
    {"MusicValue", "On", "Wł."},
    {"HomeButtonCaption", "Home", "Start"},
    {"DealsButtonCaption", "Deals", "Oferty"},
    {"SalaryCaption", "salary", "pensja"},
    {"LevelCaption", "Level", "Poziom"},
    {"ClickPowerCaption", "per tap", "za klik"},
    {"TotalsTitle", "Your channel", "Twój kanał"},
    {"InfoTitle", "What the numbers mean", "Co znaczą te liczby"},
};

// The first pass goes from English to Polish and the second back again, so both directions are
// covered.
TEST_F(SettingsTest, EachLanguageSwitchStoresTheOtherLanguageAndReloadsTheScene) {
    for (const char* expected : {"polish", "english"}) {
        const bool polish = std::string(expected) == "polish";
        // Leaves the home panel on purpose: finding home open again after the switch shows that
        // the scene was rebuilt and not just relabelled.
        game.Press("UpgradesButton");
        ASSERT_EQ(game.scene().FindComponent<PanelHandler>()->p, PanelHandler::upgrades);
        ASSERT_TRUE(game.Press("SettingsButton"));
        game.WaitForPopup();
        // The number and the language's name change in the old scene, before the reload takes
        // place. The other labels are only compared after it.
        ASSERT_TRUE(game.Press("LanguageRow"));
        EXPECT_EQ(prefs().GetInt("language", -1), polish ? 1 : 0);
        EXPECT_EQ(game.TextOf("LanguageValue"), polish ? "Polski" : "English") << "set at once";
        game.Step(2);  // the reload at the end of the first, the new scene's start in the next
        EXPECT_EQ(game.scene().FindComponent<PanelHandler>()->p, PanelHandler::home)
            << "the scene was built again";
        for (const LabelCase& label : kLabels)
            EXPECT_EQ(game.TextOf(label.name), polish ? label.polish : label.english) << label.name;
    }
}

// Publishes a video and buys an upgrade, then switches the language straight away without an
// explicit save, so anything the reload failed to carry over would be missing.
TEST_F(SettingsTest, ALanguageSwitchKeepsAVideoJustPublishedAndAnUpgradeJustBought) {
    // Enough to pay for the first upgrade.
    game.state().money = 5000;
    // The fixture left the popup open, and it has to go before the video screen is used.
    ASSERT_TRUE(game.Press("SettingsClose"));
    auto& screen = *game.scene().Find("Vids")->GetComponent<VideoHandler>();
    screen.VideoIn();
    game.Step(1);
    // Several objects share this name, so the first one's button is passed to the input instead of
    // pressing by name.
    ASSERT_TRUE(game.engine().input.Press(
        *game.scene().FindAll("ChooseVid").front()->GetComponent<Button>()));
    game.scene().Find("DescriptionInput")->GetComponent<InputField>()->SetTextAsTyped("my day");
    game.Step(1);
    ASSERT_TRUE(game.Press("PublishButton"));
    game.Step(1);
    Upgrade& row = *game.scene().FindAll("upgrade").front()->GetComponent<Upgrade>();
    // Price, money and click power are copied into locals because the reload replaces the scene
    // that row belongs to; row must not be used after the switch.
    const float price = row.cost();
    const float clickPower = game.state().clickPower;
    row.Buy();
    const float money = game.state().money;
    const float gained = game.state().clickPower;
    // Proves that the purchase went through. If it had been refused, the comparisons after the
    // reload would hold without showing anything.
    ASSERT_EQ(gained, clickPower + row.clickPower);
    const size_t videos = game.state().videos.size();
    ASSERT_GE(videos, 1u);

    ASSERT_TRUE(game.Press("SettingsButton"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("LanguageRow"));
    game.Step(2);
    // "Start" is the Polish caption of the home button.
    EXPECT_EQ(game.TextOf("HomeButtonCaption"), "Start") << "the scene was built again";
    EXPECT_EQ(game.state().videos.size(), videos);
    EXPECT_EQ(game.state().videos.back().Description, "my day");
    EXPECT_EQ(game.state().money, money) << "the price " << price << " stays spent";
    EXPECT_EQ(game.state().clickPower, gained);
}

// The language is read each time a text is set, not once when the scene starts. Music is on by
// default, so the press turns it off and the text is the Polish word for off, with no reload in
// between.
TEST_F(SettingsTest, ATextIsSetInTheLanguageStoredWhenItIsSet) {
    prefs().SetInt("language", 1);  // as the tutorial's choice does, before its reload
    game.Press("MusicRow");
    EXPECT_EQ(game.TextOf("MusicValue"), "Wył.");
}

// Stores 7, a number outside the two languages. It is treated as English, so the switch must store
// 1, not 0 or some number counted on from 7.
TEST_F(SettingsTest, ALanguageNumberTheGameDoesNotKnowShowsEnglishAndSwitchesToPolish) {
    prefs().SetInt("language", 7);
    game.Step(1);
    game.Restart();
    Start();
    EXPECT_EQ(game.TextOf("LanguageValue"), "English");
    EXPECT_EQ(game.TextOf("HomeButtonCaption"), "Home");
    game.Press("LanguageRow");
    EXPECT_EQ(prefs().GetInt("language", -1), 1);
}

TEST_F(SettingsTest, TheTwoPageRowsOpenTheConfiguredAddresses) {
    // The platform holds the browser by its interface, and the cast reaches the harness's
    // recorder, which keeps the addresses in the order they were opened. The ASSERT stops the test
    // if another browser is in place.
    auto* browser = dynamic_cast<RecordingBrowser*>(&game.engine().platform.browser);
    ASSERT_NE(browser, nullptr);
    game.Press("PrivacyPolicyRow");
    game.Press("FacebookRow");
    EXPECT_EQ(browser->opened, (std::vector<std::string>{"https://zumbly.example/privacy.html",
                                                         "https://zumbly.example/follow"}));
}

TEST_F(SettingsTest, TheGearOpensThePopupAndItsCrossClosesIt) {
    // No language switch happens in this test, so the pointer stays valid through both rounds of
    // closing and opening.
    GameObject* popup = game.scene().Find("SettingsPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeSelf());
    ASSERT_TRUE(game.Press("SettingsClose"));
    // Half a second, enough for the closing to finish; only then is the object inactive.
    game.Step(30);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(game.Press("MusicRow")) << "a closed popup takes no presses";
    // A second round shows that the popup can be opened and closed again after its first closing.
    ASSERT_TRUE(game.Press("SettingsButton"));
    game.WaitForPopup();
    EXPECT_TRUE(popup->activeSelf());
    game.Step(30);
    ASSERT_TRUE(game.Press("SettingsClose"));
    game.Step(30);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
