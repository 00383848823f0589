#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/files.h"
#include "platform/log.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder has to stay declared above files, whose
    // constructor arguments come from its path.
    PrefsTest() : files(folder.path() + "/data", folder.path() + "/cache") { log.SetEcho(false); }

    // A new store on the same folder, as after a restart of the game.
    Prefs Reopen() {
        Prefs prefs(files, log);
        prefs.Load();
        return prefs;
    }
    void WriteRaw(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before a following Reopen reads it. Opening it also discards earlier content.
        std::ofstream(Files::Join(files.DataFolder(), "prefs.json")) << text;
    }

    TempFolder folder;
    Log log;
    Files files;
};

TEST_F(PrefsTest, ValuesSurviveARestartOnlyOnceWritten) {
    Prefs prefs = Reopen();
    prefs.SetInt("level", 7);
    prefs.SetFloat("money", 1234.5f);
    prefs.SetString("PlayerName", "Zażółć gęślą jaźń");
    // The default 1 differs from the 7 held in memory, so a value that had leaked to disk early
    // would show.
    EXPECT_EQ(Reopen().GetInt("level", 1), 1) << "nothing reaches disk before Save";
    ASSERT_TRUE(prefs.Save());
    Prefs again = Reopen();
    EXPECT_EQ(again.GetInt("level", 1), 7);
    EXPECT_EQ(again.GetFloat("money"), 1234.5f);
    EXPECT_EQ(again.GetString("PlayerName"), "Zażółć gęślą jaźń");
}

TEST_F(PrefsTest, AbsentOrOtherTypedKeysGiveTheDefault) {
    Prefs prefs = Reopen();
    prefs.SetFloat("clickPower", 3);
    // A float of 3 would convert to int without loss, yet the caller gets 9: the stored type has
    // to match, not just the value.
    EXPECT_EQ(prefs.GetInt("clickPower", 9), 9);
    EXPECT_EQ(prefs.GetString("clickPower", "x"), "x");
    EXPECT_EQ(prefs.GetFloat("missing", 10), 10);
}

TEST_F(PrefsTest, FloatsKeepEveryValueThroughTheFile) {
    // These include the largest finite float, the smallest above zero, and infinities, for which
    // JSON has no number. 16777217 is 2^24 + 1, which a float can't hold, so the literal is
    // already 16777216 when it is stored.
    const float values[] = {0.1f,
                            -0.0f,
                            3.4028235e38f,
                            1e-45f,
                            16777217.f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    Prefs prefs = Reopen();
    for (size_t i = 0; i < std::size(values); ++i)
        prefs.SetFloat("f" + std::to_string(i), values[i]);
    // NaN is unequal even to itself, so it can't join the array compared with EXPECT_EQ.
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs.Save());
    Prefs again = Reopen();
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.GetFloat("f" + std::to_string(i)), values[i]) << i;
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    // f1 is -0.0f, which compares equal to 0.0f; only the sign bit tells whether the minus
    // survived.
    EXPECT_TRUE(std::signbit(again.GetFloat("f1")));
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheGameStartsFromDefaults) {
    for (const char* broken :
         {"{\"level\": {\"int\": 3", "[1, 2]", "{\"level\": 3}",
          "{\"level\": {\"int\": 99999999999}}",
          // Below the 32-bit range, where a cut to 32 bits would give another number.
          "{\"level\": {\"int\": -99999999999}}", "{\"level\": {\"int\": -2147483649}}",
          // A fraction is no int: the file is not the game's, nothing in it is cut to fit.
          "{\"level\": {\"int\": 2.5}}", "{\"level\": {\"int\": 0.5}}",
          // Past the signed 64-bit range, where a signed read would wrap to -1.
          "{\"level\": {\"int\": 18446744073709551615}}", "{\"level\": {\"int\": true}}",
          "{\"money\": {\"float\": \"12\"}}", "{\"level\": {\"int\": 3, \"float\": 3}}"}) {
        SCOPED_TRACE(broken);
        WriteRaw(broken);
        Prefs prefs = Reopen();
        EXPECT_EQ(prefs.GetInt("level", 1), 1);
        EXPECT_TRUE(prefs.All().empty());
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().back().level, Log::Level::Warning);
        // The broken file is still there under its new name, for whoever wants it back.
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(files.DataFolder())) {
            if (entry.path().filename().string().starts_with("prefs.json.broken-")) {
                keptAside |= ReadText(entry.path().string()) == broken;
            }
        }
        EXPECT_TRUE(keptAside);
        EXPECT_FALSE(Files::Exists(prefs.Path()));
    }
}

}  // namespace
