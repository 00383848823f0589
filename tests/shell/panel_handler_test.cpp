/*
 * Clicks the buttons of a navigation bar and checks what each leaves behind: one shown layer, the
 * camera colour, the coloured button, the upgrade rows, the profile objects and the badges. The
 * fixture builds a scene with everything the bar can switch, runs one frame so that it starts,
 * then opens home. Fake rows and a fake profile record the calls the bar makes on them. Two tests
 * at the end build a bar of their own, one with nothing bound and one with a translated caption.
 */
#include "shell/panel_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/animation.h"
#include "platform/core/ui.h"
#include "shell/m_text.h"
#include "shell/panel_links.h"
#include "tests/support/test_engine.h"

namespace {

// An upgrade row that remembers what the bar last asked of it.
class FakeRow : public Component, public UpgradeRowParts {
public:
    std::string_view Kind() const override { return "FakeRow"; }
    // Despite the name, true means shown: the argument is stored as it comes, and the upgrades
    // panel is the one that passes true.
    void TurnOff(bool state) override {
        shown = state;
        ++calls;
    }
    // Starts as true, so a false seen on another panel must have come from a call by the bar.
    bool shown = true;
    int calls = 0;
};

class FakeProfile : public Component, public ProfileLabels {
public:
    std::string_view Kind() const override { return "FakeProfile"; }
    void SetLanguage() override { ++calls; }
    int calls = 0;
};

// Three different colours, so that a wrong index into the bar's list shows up as a wrong
// background. Home uses the first and the other panels the third; no test expects the second.
const Color kHome{0.1f, 0, 0, 1}, kUnused{0.2f, 0, 0, 1}, kOther{0.3f, 0, 0, 1};
const Color kPressed{1, 0, 0, 1}, kIdle{0, 0, 1, 1};

// A bar with every layer, badge, row and profile object it can switch.
class PanelHandlerTest : public ::testing::Test {
protected:
    // The scene is complete before the first frame, because the bar looks up the upgrades badge by
    // name when it starts. ClickHome comes after that frame, so each test begins on the home panel
    // with the bar already started.
    PanelHandlerTest() {
        bar.cam = &Make("Main Camera").AddComponent<Camera>();
        bar.Colors = {kHome, kUnused, kOther};
        bar.iconColor = {kPressed, kIdle};
        bar.VideoCanvas = &Make("VideoCanvas").AddComponent<PanelLayer>();
        bar.UpgradesCanvas = &Make("UpgradesCanvas").AddComponent<PanelLayer>();
        bar.InboxCanvas = &Make("InboxCanvas").AddComponent<PanelLayer>();
        bar.YouCanvas = &Make("YouCanvas").AddComponent<PanelLayer>();
        bar.GameCanvas = &Make("GameCanvas").AddComponent<PanelLayer>();
        bar.UpgradesContent = &Make("UpgradesContent");
        bar.UpgradesCount = 3;
        bar.Notification = &Make("DealsNotification").AddComponent<Image>();
        // Kept only in the fixture and not bound to the bar, which has to find it by its object
        // name.
        upgradesBadge = &Make("notification_upg").AddComponent<Image>();
        bar.cYou = &Make("cYou");
        bar.cProfile = &Make("cProfile");
        // Every button gets its own animator, icon and circle under the same index, so index 2 is
        // the new video button in all three arrays.
        for (int i = 0; i < PanelHandler::kButtons; ++i) {
            GameObject& button = Make("Button" + std::to_string(i));
            bar.anims[i] = &button.AddComponent<Animator>();
            bar.icons[i] = &button.AddChild("Icon").AddComponent<Image>();
            bar.circles[i] = &button.AddChild("Circle").AddComponent<Image>();
        }
        // Two rows, so that switching only the first one found would fail.
        for (FakeRow** row : {&row1, &row2})
            *row = &Make("upgrade").AddComponent<FakeRow>();
        profile = &Make("YouHandler").AddComponent<FakeProfile>();
        t.backend->Step(1);
        bar.ClickHome();  // as the profile does once the game has loaded
    }

    GameObject& Make(const std::string& name) { return t.scene().CreateObject(name); }
    // Returns the one shown layer of the four panels, or null when none is shown, and fails the
    // test if there are two. GameCanvas is left out since it stays shown whichever panel is open.
    const PanelLayer* Shown() const {
        const PanelLayer* shown = nullptr;
        for (const PanelLayer* layer :
             {bar.VideoCanvas, bar.UpgradesCanvas, bar.InboxCanvas, bar.YouCanvas}) {
            if (!layer->shown) continue;
            EXPECT_EQ(shown, nullptr) << "two layers shown";
            shown = layer;
        }
        return shown;
    }
    // Returns the index of the button in the pressed colour, or -1 if there is none. On the way it
    // checks that icon and circle agree and that every other button has the idle colour, so one
    // call covers the whole bar.
    int Pressed() const {
        int pressed = -1;
        for (int i = 0; i < PanelHandler::kButtons; ++i) {
            EXPECT_EQ(bar.icons[i]->color, bar.circles[i]->color) << i;
            if (bar.icons[i]->color == kPressed) {
                EXPECT_EQ(pressed, -1) << "two buttons coloured as pressed";
                pressed = i;
            } else {
                EXPECT_EQ(bar.icons[i]->color, kIdle) << i;
            }
        }
        return pressed;
    }

    TestEngine t;
    // Created by its initialiser, before the constructor body makes the objects it is bound to. It
    // uses Make(), so the engine must be declared above it.
    PanelHandler& bar = Make("PanelHandler").AddComponent<PanelHandler>();
    Image* upgradesBadge = nullptr;
    FakeRow* row1 = nullptr;
    FakeRow* row2 = nullptr;
    FakeProfile* profile = nullptr;
};

// One panel of the bar: the click that opens it and what must hold afterwards. The click is a
// plain function pointer, which a lambda without captures converts to.
struct PanelCase {
    const char* name;
    void (*click)(PanelHandler&);
    PanelHandler::panel panel;
    int button;
    const char* state;
    bool rowsShown;
    bool profileObjects;
    bool homeColour;
};

// Turns the expected panel into the layer bound for it, so the table needs no pointers to objects
// that exist only once a fixture is built.
PanelLayer* LayerOf(const PanelHandler& bar, PanelHandler::panel panel) {
    switch (panel) {
        case PanelHandler::home:
            return bar.VideoCanvas;
        case PanelHandler::upgrades:
            return bar.UpgradesCanvas;
        case PanelHandler::inbox:
            return bar.InboxCanvas;
        case PanelHandler::you:
            return bar.YouCanvas;
    }
    return nullptr;
}

// Takes the parameter through the interface class because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class PanelButtons : public PanelHandlerTest, public ::testing::WithParamInterface<PanelCase> {};

// Button 2 has no entry, since the new video button opens no panel; the indices go 0, 1, 3, 4.
const PanelCase kPanels[] = {
    {"Home", [](PanelHandler& b) { b.ClickHome(); }, PanelHandler::home, 0, "homeClick", false,
     false, true},
    {"Upgrades", [](PanelHandler& b) { b.ClickUpgrades(); }, PanelHandler::upgrades, 1,
     "upgradesClick", true, false, false},
    {"Deals", [](PanelHandler& b) { b.ClickDeals(); }, PanelHandler::inbox, 3, "dealsClick", false,
     false, false},
    {"Profile", [](PanelHandler& b) { b.ClickInfo(); }, PanelHandler::you, 4, "infoClick", false,
     true, false},
};

// Each panel is reached from every other one, so no step can lean on what the last one left.
TEST_P(PanelButtons, ShowOnlyTheirLayerOverTheirColourFromAnyPanel) {
    const PanelCase& c = GetParam();
    // Includes the panel itself, so each case also covers clicking a button twice in a row: four
    // starts for each of four targets, 16 pairs in all.
    for (const PanelCase& from : kPanels) {
        from.click(bar);
        c.click(bar);
        SCOPED_TRACE(std::string("from ") + from.name);
        EXPECT_EQ(bar.p, c.panel);
        // OpenPanel() gives the panel as a plain number, which must match the enumerator's value.
        EXPECT_EQ(bar.OpenPanel(), static_cast<int>(c.panel));
        EXPECT_EQ(Shown(), LayerOf(bar, c.panel));
        EXPECT_TRUE(bar.GameCanvas->shown) << "the bar leaves the profile editor's layer alone";
        EXPECT_EQ(bar.cam->background, c.homeColour ? kHome : kOther);
        EXPECT_EQ(Pressed(), c.button);
        EXPECT_EQ(bar.anims[c.button]->state(), c.state);
        EXPECT_EQ(row1->shown, c.rowsShown);
        EXPECT_EQ(row2->shown, c.rowsShown);
        EXPECT_EQ(bar.cYou->activeSelf(), c.profileObjects);
        EXPECT_EQ(bar.cProfile->activeSelf(), c.profileObjects);
    }
}

INSTANTIATE_TEST_SUITE_P(Bar, PanelButtons, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelHandlerTest, TheGameOpensOnHomeWithTheBarColouredForIt) {
    EXPECT_EQ(bar.p, PanelHandler::home);
    EXPECT_EQ(Shown(), bar.VideoCanvas);
    EXPECT_EQ(Pressed(), 0);
    EXPECT_EQ(bar.cam->background, kHome);
    EXPECT_EQ(bar.Notification2, upgradesBadge) << "found under its name at start";
}

TEST_F(PanelHandlerTest, TheNewVideoButtonChangesNothingButItsAnimation) {
    // Starts away from home, so a new video click that fell back to the home panel would be
    // noticed.
    bar.ClickUpgrades();
    bar.ClickNewVid();
    EXPECT_EQ(bar.anims[2]->state(), "newVidClick");
    EXPECT_EQ(bar.p, PanelHandler::upgrades);
    EXPECT_EQ(Shown(), bar.UpgradesCanvas);
    EXPECT_EQ(Pressed(), 1);
    EXPECT_EQ(bar.cam->background, kOther);
    EXPECT_TRUE(row1->shown);
    EXPECT_EQ(row1->calls, 2) << "once at start, once for the upgrades panel";
    EXPECT_EQ(bar.anims[1]->state(), "upgradesClick");
}

TEST_F(PanelHandlerTest, OpeningTheUpgradesHidesItsBadgeAndPlacesTheListEveryTime) {
    // The badge is shown and the list moved before each click. The second round clicks with the
    // panel already open, so work done only on a change of panel would fail.
    for (int round = 0; round < 2; ++round) {
        upgradesBadge->gameObject().SetActive(true);
        bar.UpgradesContent->transform.position = {12, 34, 5};
        bar.ClickUpgrades();
        EXPECT_FALSE(upgradesBadge->gameObject().activeSelf()) << round;
        EXPECT_EQ(bar.UpgradesContent->transform.position, (Vec3{0, -300, 0})) << round;
    }
    bar.Notification->gameObject().SetActive(true);
    bar.ClickUpgrades();
    EXPECT_TRUE(bar.Notification->gameObject().activeSelf()) << "the deals badge is the deals'";
}

TEST_F(PanelHandlerTest, OpeningTheDealsHidesOnlyTheDealsBadge) {
    bar.Notification->gameObject().SetActive(true);
    upgradesBadge->gameObject().SetActive(true);
    bar.ClickDeals();
    EXPECT_FALSE(bar.Notification->gameObject().activeSelf());
    EXPECT_TRUE(upgradesBadge->gameObject().activeSelf());
}

TEST_F(PanelHandlerTest, OpeningTheProfileSetsItsLabelsEachTime) {
    bar.ClickInfo();
    // The second click comes while the profile is already open and must still set the labels,
    // giving 2 calls. Going home adds none.
    bar.ClickInfo();
    EXPECT_EQ(profile->calls, 2);
    bar.ClickHome();
    EXPECT_EQ(profile->calls, 2);
}

TEST_F(PanelHandlerTest, HiddenLayersStayActiveButTakeNoPresses) {
    GameObject& control = bar.UpgradesCanvas->gameObject().AddChild("Buy");
    auto& button = control.AddComponent<Button>();
    EXPECT_FALSE(button.CanPress()) << "the upgrades layer is hidden on the home panel";
    // The layer is hidden by its own flag and not by deactivating the object, so the control stays
    // active in the hierarchy and only its presses are refused.
    EXPECT_TRUE(control.activeInHierarchy());
    bar.ClickUpgrades();
    EXPECT_TRUE(button.CanPress());
}

// Layers, camera, animators, icons and badges are all left unbound here, so every click has to
// cope with their absence and still update the current panel.
TEST(PanelHandlerAlone, ABarWithNothingToSwitchStillTracksThePanel) {
    TestEngine t;
    auto& bar = t.scene().CreateObject("PanelHandler").AddComponent<PanelHandler>();
    t.backend->Step(1);
    bar.ClickUpgrades();
    bar.ClickNewVid();
    bar.ClickDeals();
    bar.ClickInfo();
    EXPECT_EQ(bar.p, PanelHandler::you);
    bar.ClickHome();
    EXPECT_EQ(bar.p, PanelHandler::home);
}

TEST(PanelHandlerAlone, CaptionsShowThePlayersLanguageAtStart) {
    TestEngine t;
    t.engine().prefs.SetInt("language", 1);
    GameObject& object = t.scene().CreateObject("PanelHandler");
    auto& bar = object.AddComponent<PanelHandler>();
    auto& caption = object.AddChild("Caption").AddComponent<Text>();
    auto& title = caption.gameObject().AddComponent<mText>();
    title.text = &caption;
    title.language_text = {"Home", "Start"};
    // Bound, with the language already stored, before the first frame, because the captions are
    // set when the bar starts. No click follows, so "Start" can come only from there.
    bar.titles = {&title};
    t.backend->Step(1);
    EXPECT_EQ(caption.text, "Start");
}

}  // namespace
