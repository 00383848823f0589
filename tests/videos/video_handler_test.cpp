/*
 * Checks the screen where a player picks a video type, writes a description and publishes, from
 * prices and the publish button's rule to languages, colours and tutorial reports. The fixture
 * starts a game, opens the screen through VideoHandler and acts on the type buttons, text field
 * and publish button. The button's state is refreshed by a frame, so tests step the game between
 * changing an input and checking or pressing it. Two amounts are kept apart: cost_publish decides
 * whether the button is enabled, while the price from Cost decides whether a press goes through.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/animation.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "state/number_notation.h"
#include "tests/videos/feed_fixture.h"
#include "videos/card_links.h"
#include "videos/vid_choose.h"
#include "videos/video_handler.h"

namespace {

class Publishing : public ::testing::Test {
protected:
    Publishing() { game.Step(1); }
    // Looked up anew on each call, so it still finds the right screen after a restart.
    VideoHandler& screen() { return *game.scene().Find("Vids")->GetComponent<VideoHandler>(); }
    InputField& field() {
        return *game.scene().Find("DescriptionInput")->GetComponent<InputField>();
    }
    Button& publish() { return *screen().PublishButton; }
    // Presses the type button at this place of the row, from 0.
    bool PressType(size_t place) {
        // A place past the end of the row gives false, the same as a press that is refused.
        const auto& buttons = game.scene().FindAll("ChooseVid");
        return place < buttons.size() &&
               game.engine().input.Press(*buttons[place]->GetComponent<Button>());
    }
    void Open() {
        screen().VideoIn();
        game.Step(1);
    }
    // Opens the screen, chooses the first type, types and publishes.
    bool PublishOne(const std::string& description = "a new video") {
        Open();
        // EXPECT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(PressType(0));
        field().SetTextAsTyped(description);
        game.Step(1);
        // True means the press was accepted, not that a video was added: with too little money the
        // button can be pressed and nothing changes.
        return game.Press("PublishButton");
    }
    GameHarness game;
};

TEST_F(Publishing, PriceIsFreeThen300ThenFiveHundredAVideo) {
    // The index is the number of videos already published. From two videos on the price is 500
    // times that number, so 2 gives 1000; one video is the exception at 300 instead of 500.
    const float prices[] = {0, 300, 1000, 1500, 2000};
    game.state().money = 100000;
    for (size_t n = 0; n < std::size(prices); ++n) {
        EXPECT_EQ(screen().Cost(), prices[n]) << n << " videos";
        EXPECT_EQ(screen().cost_t->text, Dollars(std::to_string(int(prices[n]))));
        const float money = game.state().money;
        ASSERT_TRUE(PublishOne());
        EXPECT_EQ(game.state().money, money - prices[n]);
        // Lets the screen finish closing before the next round opens it again.
        game.Step(40);
    }
    EXPECT_EQ(game.state().videos.size(), 5u);
    EXPECT_EQ(screen().cost_t->text, "$2500") << "shows the next video's price after a publish";
}

TEST_F(Publishing, StartUpPricesTheLoadedVideos) {
    game.state().CreateVideo(0, 0, 0, 0, 0, "one", 0);
    game.state().CreateVideo(0, 0, 0, 0, 0, "two", 0);
    // The price after the restart must come from the saved videos: two of them give 2 * 500 =
    // 1000.
    game.state().Save();
    game.Restart();
    game.Step(1);
    EXPECT_EQ(screen().cost_t->text, "$1000");
}

struct ControlCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    std::string description;
    bool chooseType;
    float money;
    // Written to cost_publish, which the button compares with the money. It is separate from the
    // price that Cost works out.
    float costPublish;
    bool enabled;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

class PublishControl : public Publishing, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(PublishControl, IsEnabledExactlyWhilePublishingIsPossible) {
    const ControlCase& c = GetParam();
    Open();
    if (c.chooseType) {
        ASSERT_TRUE(PressType(0));
    }
    field().SetTextAsTyped(c.description);
    // Money and cost are set after the type and text, and the one frame that follows must bring
    // the button, its cover and the notes in line together.
    game.state().money = c.money;
    screen().cost_publish = c.costPublish;
    game.Step(1);
    EXPECT_EQ(publish().interactable, c.enabled);
    EXPECT_EQ(screen().imagePublishDisabler->activeSelf(), !c.enabled);
    auto* notes = game.scene().Find("NotesParticles")->GetComponent<ParticleSystem>();
    EXPECT_EQ(notes->IsPlaying(), c.enabled);
}

// The button needs a chosen type, at least five characters and money no lower than the cost, so
// 100 against 100 passes and 99 does not. Counted in bytes, the four Polish letters would be eight
// and would pass by mistake.
INSTANTIATE_TEST_SUITE_P(
    Rule, PublishControl,
    ::testing::Values(ControlCase{"FourCharacters", "abcd", true, 0, 0, false},
                      ControlCase{"FiveCharacters", "abcde", true, 0, 0, true},
                      // Characters, not bytes: five Polish letters are ten bytes.
                      ControlCase{"FourPolishLetters", "żółć", true, 0, 0, false},
                      ControlCase{"FivePolishLetters", "żółćę", true, 0, 0, true},
                      ControlCase{"NoTypeChosen", "abcdef", false, 0, 0, false},
                      ControlCase{"MoneyBelowTheNeededAmount", "abcdef", true, 99, 100, false},
                      ControlCase{"MoneyAtTheNeededAmount", "abcdef", true, 100, 100, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Publishing, AnEnabledControlWithTooLittleMoneyChangesNothing) {
    game.state().CreateVideo(0, 0, 0, 0, 0, "one", 0);  // the next costs 300
    // One short of the price of 300, but above the cost_publish of 0.
    game.state().money = 299;
    Open();
    ASSERT_TRUE(PressType(0));
    field().SetTextAsTyped("not enough money");
    game.Step(1);
    ASSERT_TRUE(publish().interactable) << "the control follows cost_publish (0), not the price";
    ASSERT_TRUE(game.Press("PublishButton"));
    EXPECT_EQ(game.state().money, 299);
    EXPECT_EQ(game.state().videos.size(), 1u);
    EXPECT_EQ(field().text, "not enough money");
    EXPECT_TRUE(screen().anim->GetBool("isOpened")) << "the screen stays open";
}

TEST_F(Publishing, PublishAddsTheVideoAndItsCardEmptiesTheFieldKeepsTheTypeAndCloses) {
    Open();
    ASSERT_TRUE(PressType(1));
    field().SetTextAsTyped("my second type");
    game.Step(1);
    ASSERT_TRUE(game.Press("PublishButton"));
    ASSERT_EQ(game.state().videos.size(), 1u);
    // The type in the new record is 1, the one chosen above, and the counts start at zero.
    EXPECT_EQ(game.state().videos[0], Video(1, 0, 0, 0, 0, "my second type", false, 0));
    // The stored count is already 1, so publishing saves at once rather than waiting for a later
    // save.
    EXPECT_EQ(game.engine().prefs.GetInt("videos", 0), 1);
    EXPECT_EQ(game.scene().FindComponents<VideoObject>().size(), 1u) << "the feed adds its card";
    EXPECT_EQ(field().text, "");
    EXPECT_EQ(screen().choosed_type, 1);
    EXPECT_FALSE(screen().anim->GetBool("isOpened"));
    // Closing has two stages: isOpened turns false on publishing, but the object stays active
    // until some point between 20 and 40 frames later.
    game.Step(20);  // a third of a second: still closing
    EXPECT_TRUE(screen().gameObject().activeSelf());
    game.Step(20);
    EXPECT_FALSE(screen().gameObject().activeSelf());
}

TEST_F(Publishing, TheScreenGoesOffTwoSecondsAfterTheStartEvenIfOpenedBefore) {
    EXPECT_TRUE(screen().gameObject().activeSelf());
    // With the fixture's step and the one in Open, the next checkpoint is 1 + 60 + 1 + 70 = 132
    // frames, or 2.2 seconds after the start. The start-up switch-off at two seconds is not
    // cancelled by opening the screen at about one second.
    game.Step(60);
    Open();
    game.Step(70);
    EXPECT_FALSE(screen().gameObject().activeSelf());
    Open();
    game.Step(120);
    EXPECT_TRUE(screen().gameObject().activeSelf()) << "opened later, it stays open";
}

TEST_F(Publishing, TypeButtonsStandInOrderOfRisingRequiredLevel) {
    const auto& buttons = game.scene().FindAll("ChooseVid");
    const auto& types = screen().vids;
    ASSERT_EQ(buttons.size(), types.size());
    // Both starting values lie below any real level or position, so the first button passes its
    // comparisons.
    int lastLevel = -1;
    float lastX = -1e9f;
    for (GameObject* object : buttons) {
        const VidChoose& button = *object->GetComponent<VidChoose>();
        EXPECT_GE(button.requiredLevel, lastLevel);
        // A button's type is an index into the catalogue, not its place in the row, so level and
        // frame are looked up through it.
        EXPECT_EQ(button.requiredLevel, types[size_t(button.type)].requiredLevel);
        EXPECT_GT(object->transform.position.x, lastX) << "left to right";
        EXPECT_EQ(button.Image->sprite, types[size_t(button.type)].frame);
        lastLevel = button.requiredLevel;
        lastX = object->transform.position.x;
    }
}

TEST_F(Publishing, ACatalogueOutOfLevelOrderIsShownInLevelOrderAndNegativeLevelsAreHidden) {
    VideoHandler& handler = screen();
    for (GameObject* object : game.scene().FindAll("ChooseVid"))
        game.scene().Destroy(*object);
    // The old buttons must be gone before SpawnOnStart, or they would be found along with the new
    // ones.
    game.Step(1);
    handler.vids.clear();
    // The levels sit at indices 0 to 4. Index 2 is dropped for its negative level, the two zeros
    // keep their catalogue order as 1 and 3, then come level 1 at index 4 and level 3 at index 0.
    for (int level : {3, 0, -1, 0, 1}) {
        VideoToChoose type;
        type.requiredLevel = level;
        handler.vids.push_back(type);
    }
    handler.SpawnOnStart();
    std::vector<int> order;
    for (GameObject* object : game.scene().FindAll("ChooseVid"))
        order.push_back(object->GetComponent<VidChoose>()->type);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 0}));
}

TEST_F(Publishing, ALockedTypeShowsItsLevelAndCannotBeChosenUntilTheLevelIsReached) {
    Open();
    VidChoose* locked = nullptr;
    for (GameObject* object : game.scene().FindAll("ChooseVid"))
        if (object->GetComponent<VidChoose>()->requiredLevel == 2)
            locked = object->GetComponent<VidChoose>();
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->locker->activeSelf());
    EXPECT_EQ(locked->requiredLevel_text->text, "Level 2");
    // The press is refused outright, so the chosen type stays at kNoType.
    EXPECT_FALSE(game.engine().input.Press(*locked->button));
    EXPECT_EQ(screen().choosed_type, VideoHandler::kNoType);
    game.state().level = 2;
    // The lock is taken off by a frame after the level changes, not by the change itself.
    game.Step(1);
    EXPECT_FALSE(locked->locker->activeSelf());
    EXPECT_TRUE(game.engine().input.Press(*locked->button));
    EXPECT_EQ(screen().choosed_type, locked->type);
}

TEST_F(Publishing, ChoosingATypeColoursItAndNoOther) {
    Open();
    ASSERT_TRUE(PressType(1));
    // Choosing a second type must also give the first choice its plain colour back; c[1] marks the
    // chosen type and c[0] the others.
    ASSERT_TRUE(PressType(0));
    const auto& buttons = game.scene().FindAll("ChooseVid");
    const VidChoose& first = *buttons[0]->GetComponent<VidChoose>();
    const VidChoose& second = *buttons[1]->GetComponent<VidChoose>();
    EXPECT_EQ(first.background->color, first.c[1]);
    EXPECT_EQ(second.background->color, second.c[0]);
}

TEST_F(Publishing, TheCounterCountsCharactersAgainstTheLimit) {
    Open();
    // Four letters, a space and one emoji make 6 characters, though they take 12 bytes in UTF-8.
    field().SetTextAsTyped("Łódź 🎬");
    game.Step(1);
    EXPECT_EQ(screen().inputfield_counter->text, "6/" + std::to_string(field().characterLimit));
    // Longer than the field takes, so the text is cut and the counter shows the limit on both
    // sides. A limit raised above 500 would need a longer string here.
    field().SetTextAsTyped(std::string(500, 'x'));
    game.Step(1);
    EXPECT_EQ(screen().inputfield_counter->text, std::to_string(field().characterLimit) + "/" +
                                                     std::to_string(field().characterLimit));
}

TEST_F(Publishing, LabelsAreInThePlayersLanguage) {
    game.engine().prefs.SetInt("language", 1);
    // Reads the preference again, so the labels change without a restart.
    screen().SetLanguage();
    EXPECT_EQ(screen().publish_text->text, "Opublikuj");
    EXPECT_EQ(screen().cancel_text->text, "Anuluj");
    game.engine().prefs.SetInt("language", 7);  // a number no build knows: English
    screen().SetLanguage();
    EXPECT_EQ(screen().publish_text->text, "Publish");
}

TEST_F(Publishing, TheColourSetsSwapTheScreensColours) {
    VideoHandler& s = screen();
    // The two colours trade places: with true, c[0] fills the backgrounds and c[1] the title; with
    // false, the reverse. The line sprites switch with them.
    s.SetColor(true);
    EXPECT_EQ(s.image->color, s.c[0]);
    EXPECT_EQ(s.inputBackground->color, s.c[0]);
    EXPECT_EQ(s.title_text->color, s.c[1]);
    EXPECT_EQ(s.top_vid->sprite, s.line[0]);
    EXPECT_EQ(s.bottom_vid->sprite, s.line[0]);
    s.SetColor(false);
    EXPECT_EQ(s.image->color, s.c[1]);
    EXPECT_EQ(s.inputBackground->color, s.c[1]);
    EXPECT_EQ(s.title_text->color, s.c[0]);
    EXPECT_EQ(s.top_vid->sprite, s.line[1]);
}

// Stands in for the first-run tutorial.
class FakeTutorial : public Component, public TutorialSteps {
public:
    std::string_view Kind() const override { return "FakeTutorial"; }
    int PopUpIndex() const override { return step; }
    void ClickButton(int index) override {
        reports.push_back(index);
        // Moving to the reported step is what puts the tutorial at step 6 after the fifth
        // character, which the type choice then depends on.
        step = index;
    }
    int step = 0;
    std::vector<int> reports;
};

TEST_F(Publishing, TheTutorialHearsOfTheFifthCharacterOnceAndOfATypeChosenAtStepSix) {
    GameObject& object = game.scene().CreateObject("tutorial");
    auto& tutorial = object.AddComponent<FakeTutorial>();
    // The screen holds the tutorial by id, so once the object is destroyed the lookup gives null
    // instead of a stale pointer.
    screen().tut = object.id();
    Open();
    field().SetTextAsTyped("abcd");
    game.Step(1);
    EXPECT_TRUE(tutorial.reports.empty());
    field().SetTextAsTyped("abcde");
    // Three frames with five characters, then a sixth character, must still leave a single report
    // of 6.
    game.Step(3);
    field().SetTextAsTyped("abcdef");
    game.Step(1);
    EXPECT_EQ(tutorial.reports, (std::vector<int>{6}));
    ASSERT_TRUE(PressType(0));
    EXPECT_EQ(tutorial.reports, (std::vector<int>{6, 7}));
    // The first choice moved the tutorial to step 7, so this one goes unreported.
    ASSERT_TRUE(PressType(1));
    EXPECT_EQ(tutorial.reports, (std::vector<int>{6, 7})) << "only at step 6";
    game.scene().Destroy(object);
    game.Step(1);
    EXPECT_EQ(screen().Tutorial(), nullptr) << "a removed tutorial is gone, not dangling";
    // Choosing a type must still work with no tutorial to report to.
    ASSERT_TRUE(PressType(0));
}

}  // namespace
