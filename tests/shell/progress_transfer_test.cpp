// The progress carried through the clipboard from the settings: an export copies the progress
// of the moment, an import shows what a line would load and replaces nothing until the player
// says so, keeping what it replaces as a backup; a line that is not one, is cut, altered or
// newer is refused with its reason and changes nothing.
#include "shell/progress_transfer.h"

#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "state/backups.h"
#include "state/progress_line.h"
#include "tests/support/game_harness.h"
#include "tests/support/stored_game.h"

namespace {

std::string DataOf(GameHarness& game) {
    return game.engine().files.DataFolder();
}

// Opens the settings and presses one of its rows, as a finger would.
void PressInSettings(GameHarness& game, const std::string& row) {
    ASSERT_TRUE(game.Press("SettingsButton"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press(row));
    game.WaitForPopup();
}

bool Shown(GameHarness& game, const std::string& name) {
    GameObject* object = game.scene().Find(name);
    return object && object->activeInHierarchy();
}

// A channel at level 4 with $77 and two videos, exported to the clipboard.
std::string ExportedLine(GameHarness& game) {
    game.Step();
    game.state().level = 4;
    game.state().money = 77;
    game.state().CreateVideo(1, 10, 2, 3, 400, "pierwszy", 5);
    game.state().CreateVideo(2, 20, 4, 6, 800, "drugi", 9);
    PressInSettings(game, "ExportProgressRow");
    EXPECT_TRUE(Shown(game, "ExportPopup"));
    EXPECT_EQ(game.TextOf("ExportPopupHolds"), "Level 4 · $77.0 · videos: 2");
    const auto line = game.engine().platform.clipboard.Text();
    EXPECT_TRUE(line && line->starts_with("ZUMBLY1."));
    return line.value_or("");
}

// The game an import goes into: $3, saved; what its folder holds.
StoredGame SavedWithThreeDollars(GameHarness& to) {
    to.Step();
    to.state().money = 3;
    to.state().Save();
    to.Step();
    return StoredGame::Read(DataOf(to));
}

TEST(ProgressTransfer, AnExportedLineLoadsOnAnotherGameAfterItsPlayerSaysYes) {
    GameHarness from;
    const std::string line = ExportedLine(from);

    GameHarness to;
    const StoredGame before = SavedWithThreeDollars(to);
    to.engine().platform.clipboard.SetText("  " + line + "\n");  // as a message gives it
    PressInSettings(to, "ImportProgressRow");
    ASSERT_TRUE(Shown(to, "ImportPopup"));
    EXPECT_EQ(to.TextOf("ImportPopupHolds"), "Level 4 · $77.0 · videos: 2");
    EXPECT_TRUE(Shown(to, "ImportConfirmButton"));
    // Asking replaces nothing.
    EXPECT_EQ(StoredGame::Read(DataOf(to)), before);
    EXPECT_TRUE(Backups(DataOf(to)).List().empty());

    ASSERT_TRUE(to.Press("ImportConfirmButton"));
    to.Step(3);
    EXPECT_FALSE(Shown(to, "ImportPopup"));
    EXPECT_EQ(to.state().level, 4);
    EXPECT_EQ(to.state().money, 77);
    ASSERT_EQ(to.state().videos.size(), 2u);
    EXPECT_EQ(*to.state().videos[1].Description, "drugi");
    EXPECT_EQ(to.state().videos[1].Views, 800);
    // What it replaced is kept, as it stood at that moment.
    const auto kept = Backups(DataOf(to)).List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].summary.money, 3);
    EXPECT_EQ(kept[0].summary.videos, 0u);
    EXPECT_EQ(StoredGame::Read(kept[0].folder).videos, before.videos);
}

TEST(ProgressTransfer, CancellingAnImportReplacesNothing) {
    GameHarness from;
    const std::string line = ExportedLine(from);
    GameHarness to;
    to.Step();
    to.engine().platform.clipboard.SetText(line);
    PressInSettings(to, "ImportProgressRow");
    ASSERT_TRUE(to.Press("ImportCancelButton"));
    to.Step(30);
    EXPECT_FALSE(Shown(to, "ImportPopup"));
    EXPECT_EQ(to.state().level, 1);
    EXPECT_TRUE(to.state().videos.empty());
    EXPECT_TRUE(Backups(DataOf(to)).List().empty());
}

struct RefusedLine {
    const char* name;
    // The clipboard, from a good line (nothing: an empty clipboard).
    std::optional<std::string> (*spoil)(const std::string& good);
    const char* message;  // its start, in English
};

const RefusedLine kRefused[] = {
    {"EmptyClipboard", [](const std::string&) -> std::optional<std::string> { return {}; },
     "The clipboard holds no text."},
    {"AnotherText",
     [](const std::string&) -> std::optional<std::string> { return "see you at five"; },
     "The clipboard holds no progress line."},
    {"CutShort",
     [](const std::string& good) -> std::optional<std::string> {
         return good.substr(0, good.size() - 12);
     },
     "The line is cut short or was altered."},
    {"Altered",
     [](const std::string& good) -> std::optional<std::string> {
         std::string altered = good;
         char& c = altered[altered.size() - 20];
         c = c == 'A' ? 'B' : 'A';
         return altered;
     },
     "The line is cut short or was altered."},
    {"FromANewerGame",
     [](const std::string& good) -> std::optional<std::string> {
         return "ZUMBLY2" + good.substr(7);
     },
     "The line comes from a newer version"},
};

class RefusedImport : public ::testing::TestWithParam<RefusedLine> {};

TEST_P(RefusedImport, SaysWhyOffersNothingToLoadAndChangesNothing) {
    GameHarness from;
    const std::string good = ExportedLine(from);
    GameHarness to;
    const StoredGame before = SavedWithThreeDollars(to);
    if (const auto text = GetParam().spoil(good)) to.engine().platform.clipboard.SetText(*text);
    PressInSettings(to, "ImportProgressRow");
    ASSERT_TRUE(Shown(to, "ImportPopup"));
    EXPECT_TRUE(to.TextOf("ImportPopupMessage").starts_with(GetParam().message))
        << to.TextOf("ImportPopupMessage");
    EXPECT_FALSE(Shown(to, "ImportConfirmButton"));
    EXPECT_EQ(to.TextOf("ImportCancelButtonLabel"), "Close");
    EXPECT_EQ(StoredGame::Read(DataOf(to)), before);
    EXPECT_TRUE(Backups(DataOf(to)).List().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedImport, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressTransfer, TheDialogsSpeakPolish) {
    GameHarness game;
    game.engine().prefs.SetInt("language", 1);
    game.Step();  // the store reaches the disk
    game.Restart();
    game.Step();
    PressInSettings(game, "ExportProgressRow");
    EXPECT_EQ(game.TextOf("ExportPopupHolds"), "Poziom 1 · $0.0 · filmy: 0");
    EXPECT_TRUE(game.TextOf("ExportPopupMessage").starts_with("Twoje postępy są w schowku."));
    ASSERT_TRUE(game.Press("ExportCloseButton"));
    game.Step(30);
    game.engine().platform.clipboard.SetText("hej");
    PressInSettings(game, "ImportProgressRow");
    EXPECT_TRUE(game.TextOf("ImportPopupMessage").starts_with("W schowku nie ma linii postępów."));
    EXPECT_EQ(game.TextOf("ImportCancelButtonLabel"), "Zamknij");
}

}  // namespace
