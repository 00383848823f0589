// A script run that asks the world-time server of the tests says the same every time: each
// headless frame waits for the replies that are due, so how fast the machine or the service
// answers changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/platform/curl/world_time_server.h"
#include "tests/support/program_run.h"
#include "tests/support/returning_player.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kNow = "2024-03-05T12:00:00.250000+01:00";

// Where two dumps part, with a little of each there.
std::string FirstDifference(const std::string& a, const std::string& b) {
    const size_t at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    const size_t from = at < 60 ? 0 : at - 60;
    return "at byte " + std::to_string(at) + ": ..." + a.substr(from, 120) + "... against ..." +
           b.substr(from, 120) + "...";
}

TEST(WorldTimeScript, TwentyRunsGiveTwentyIdenticalDumps) {
    WorldTimeServer server;
    ASSERT_TRUE(server.listening());
    server.SetDateTime(kNow);
    TempFolder folder;
    const std::string script = folder.path() + "/script.txt";
    const std::string data = folder.path() + "/data";
    // Two seconds: the check at the start, its answer and the refresh it starts.
    std::ofstream(script) << "frames 120\ndump\n";
    std::string first;
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::filesystem::remove_all(data);
        WriteReturningPlayer(data);
        const ProgramRun played =
            RunProgram(ProgramCall({"--headless", "--script", script, "--data-dir", data,
                                    "--world-time", server.Url()})
                           .OutputTo(folder.path()));
        ASSERT_EQ(played.code, 0);
        if (run == 1) {
            first = played.out;
            const auto dump = nlohmann::json::parse(first, nullptr, false);
            ASSERT_FALSE(dump.is_discarded());
            EXPECT_EQ(dump["prefs"]["LAST_LOGIN"], kNow);
        } else {
            ASSERT_TRUE(played.out == first) << FirstDifference(first, played.out);
        }
    }
    EXPECT_EQ(server.requests(), 40) << "the check and its refresh, in every run";
}

}  // namespace
