/*
 * Presses an information button and checks its open flag, the number its popup sets on the
 * animator, and the text its translated line shows. The fixture wires button, popup and line by
 * hand and runs one frame before a test begins. Opening copies the text for the stored language
 * into the line, while closing leaves the text alone. A last test applies a translated line
 * without any button.
 */
#include "shell/info_button.h"

#include <gtest/gtest.h>

#include "platform/core/animation.h"
#include "platform/core/ui.h"
#include "shell/m_text.h"
#include "shell/popup.h"
#include "tests/support/test_engine.h"

namespace {

// An information button with a panel of one translated line.
class InfoButtonTest : public ::testing::Test {
protected:
    InfoButtonTest() {
        panel.shade = &panelObject.AddComponent<Animator>();
        // Makes the popup write 1 and 0 as an integer, which is what Parameter() reads back.
        panel.numericParameter = true;
        line.text = &lineText;
        line.language_text = {"Per tap", "Za klik"};
        info.info = &panel;
        info.t = {&line};
        panelObject.SetActive(false);
        t.backend->Step(1);
    }
    int Parameter() const { return panel.shade->GetInteger("isOpened"); }

    // Members are built in the order they are declared, so the engine has to come before the
    // references into its scene, and the panel object before its components.
    TestEngine t;
    GameObject& panelObject = t.scene().CreateObject("InfoPanel");
    Popup& panel = panelObject.AddComponent<Popup>();
    Text& lineText = panelObject.AddChild("Line").AddComponent<Text>();
    mText& line = lineText.gameObject().AddComponent<mText>();
    InfoButton& info = t.scene().CreateObject("InfoButton").AddComponent<InfoButton>();
};

TEST_F(InfoButtonTest, APressOpensWithTheTextsAndASecondCloses) {
    info.ClickInfo();
    EXPECT_TRUE(info.isOpened);
    EXPECT_EQ(Parameter(), 1);
    EXPECT_EQ(lineText.text, "Per tap");
    info.ClickInfo();
    EXPECT_FALSE(info.isOpened);
    EXPECT_EQ(Parameter(), 0);
}

TEST_F(InfoButtonTest, ClosingAClosedPanelSetsZeroAgainAndNothingElse) {
    // A marker that any setting of the texts would overwrite, so its survival shows that closing
    // applied none.
    lineText.text = "untouched";
    info.CloseInfo();
    EXPECT_FALSE(info.isOpened);
    EXPECT_EQ(Parameter(), 0);
    EXPECT_EQ(lineText.text, "untouched");
}

TEST_F(InfoButtonTest, EachOpeningSetsTheTextsInTheLanguageStoredThen) {
    info.ClickInfo();
    info.CloseInfo();
    // Changed while the panel is closed: the line still holds "Per tap" until the next opening
    // reads the preference and picks entry 1, "Za klik".
    t.engine().prefs.SetInt("language", 1);
    info.ClickInfo();
    EXPECT_EQ(lineText.text, "Za klik");
}

TEST(mTextAlone, ALanguageTheBindingLacksShowsEnglishAndNoElementIsNoFault) {
    TestEngine t;
    GameObject& object = t.scene().CreateObject("Label");
    auto& text = object.AddComponent<Text>();
    auto& binding = object.AddComponent<mText>();
    binding.language_text = {"Level", "Poziom"};
    binding.Apply();  // no element bound yet
    binding.text = &text;
    // Only entries 0 and 1 exist, so 5 is out of range and the first text is shown.
    t.engine().prefs.SetInt("language", 5);
    binding.Apply();
    EXPECT_EQ(text.text, "Level");
}

}  // namespace
