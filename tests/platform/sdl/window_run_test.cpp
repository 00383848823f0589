// zumbly --script in a window (SDL's dummy video driver under CTest): the real scene drawn,
// a screenshot taken, and the picture checked where the status line shows its figures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/scene.h"
#include "platform/core/layout.h"
#include "platform/headless/headless_backend.h"
#include "tests/platform/sdl/loudness.h"
#include "tests/support/program_run.h"
#include "tests/support/returning_player.h"
#include "tests/support/temp_folder.h"

namespace {

// A PNG read back as RGB, with the pixels of a world-unit area of the screen.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        rgb_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(rgb_); }
    bool loaded() const { return rgb_ != nullptr; }
    int width() const { return rgb_->w; }
    int height() const { return rgb_->h; }

    // Every pixel of the area as 0xRRGGBB (world units: origin at the centre, y up).
    std::vector<uint32_t> Pixels(const Rect& world) const {
        std::vector<uint32_t> out;
        const int x0 = int(world.x + rgb_->w / 2.f),
                  x1 = int(world.x + world.width + rgb_->w / 2.f);
        const int y0 = int(rgb_->h / 2.f - world.y - world.height);
        const int y1 = int(rgb_->h / 2.f - world.y);
        for (int y = std::max(0, y0); y < std::min(rgb_->h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(rgb_->w, x1); ++x) {
                const auto* p = static_cast<const uint8_t*>(rgb_->pixels) + y * rgb_->pitch + x * 3;
                out.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        return out;
    }

private:
    SDL_Surface* rgb_ = nullptr;
};

bool Near(uint32_t pixel, uint32_t colour, int tolerance = 8) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Where the real scene puts an object on a screen of this size, from the scene itself.
Rect AreaOf(const std::string& path, int width, int height) {
    TempFolder folder;
    EngineOptions options = folder.Options();
    options.screenWidth = width;
    options.screenHeight = height;
    HeadlessBackend backend(options);
    std::string error;
    const auto content = LoadContentData(DefaultContentFolder(), error);
    EXPECT_TRUE(content) << error;
    if (!content) return {};
    backend.scene().Load([&](Scene& scene) { BuildGameScene(scene, *content); });
    GameObject* object = backend.scene().FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? PlacementOf(*object, {float(width), float(height)}).rect : Rect{};
}

constexpr uint32_t kTeal = 0x25F4EE;
constexpr uint32_t kMoney = 0x5BE08A;

struct ScreenSize {
    int width, height;
};

class WindowRun : public ::testing::TestWithParam<ScreenSize> {
protected:
    // Runs a script in the window and returns its exit code.
    // The player is a returning one: the privacy consent given and the tutorial done.
    int Run(const std::string& script) {
        const std::string file = folder.path() + "/script.txt";
        std::ofstream(file) << script;
        WriteReturningPlayer(folder.path() + "/data");
        const std::string screen =
            std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        const ProgramRun run = RunProgram(ProgramCall({"--script", file, "--data-dir",
                                                       folder.path() + "/data", "--screen", screen})
                                              .OutputTo(folder.path()));
        errors = run.err;
        return run.code;
    }
    std::string Shot(const char* name) const { return folder.path() + "/" + name; }

    TempFolder folder;
    std::string errors;
};

TEST_P(WindowRun, TheScreenshotShowsTheStatusLineFiguresAndTheGrowingProgressBar) {
    const auto [width, height] = GetParam();
    ASSERT_EQ(Run("frames 31\nscreenshot " + Shot("before.png") +
                  "\nset currentFollows 5\nframes 90\nscreenshot " + Shot("after.png") + "\n"),
              0)
        << errors;
    Picture before(Shot("before.png")), after(Shot("after.png"));
    ASSERT_TRUE(before.loaded() && after.loaded()) << IMG_GetError();
    EXPECT_EQ(after.width(), width);
    EXPECT_EQ(after.height(), height);

    // The money figure ("$25.0", left-aligned) is drawn text in the money colour: many pixels of
    // that colour, and many shades where its edges are smoothed into the dark bar.
    Rect label = AreaOf("Canvas/TopBarBack/TopBar/MoneyText", width, height);
    label.width /= 2;  // clear of the level badge beside it
    const auto money = after.Pixels(label);
    ASSERT_FALSE(money.empty());
    const std::set<uint32_t> shades(money.begin(), money.end());
    EXPECT_GT(shades.size(), 20u);
    EXPECT_GT(std::count_if(money.begin(), money.end(), [](uint32_t p) { return Near(p, kMoney); }),
              500);

    // The bar: no fill before any follower, the teal fill over about half of it after five of
    // the ten a level needs, and the track's own colour at its far end.
    const Rect track = AreaOf("Canvas/TopBarBack/TopBar/ProgressTrack", width, height);
    const auto isTeal = [](uint32_t p) { return Near(p, kTeal); };
    const auto beforeTrack = before.Pixels(track);
    EXPECT_EQ(std::count_if(beforeTrack.begin(), beforeTrack.end(), isTeal), 0);
    const Rect firstTenth{track.x + track.width * 0.05f, track.y + 6, track.width * 0.1f,
                          track.height - 12};
    const Rect lastTenth{track.x + track.width * 0.85f, track.y + 6, track.width * 0.1f,
                         track.height - 12};
    const auto filled = after.Pixels(firstTenth);
    ASSERT_FALSE(filled.empty());
    EXPECT_TRUE(std::all_of(filled.begin(), filled.end(), isTeal));
    const auto empty = after.Pixels(lastTenth);
    EXPECT_TRUE(std::none_of(empty.begin(), empty.end(), isTeal));
    const auto whole = after.Pixels(track);
    const double share = double(std::count_if(whole.begin(), whole.end(), isTeal)) / whole.size();
    EXPECT_NEAR(share, 0.5, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowRun,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(WindowStart, WithNoDisplayItSaysSoInOneLineAndNamesTheHeadlessWay) {
    TempFolder folder;
    const ProgramRun run =
        RunProgram(ProgramCall({"--data-dir", folder.path()})
                       .Without({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
                       .OutputTo(folder.path()));
    EXPECT_EQ(run.code, 69);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("zumbly --headless --script FILE"), std::string::npos) << run.err;
}

TEST(WindowStart, AScreenshotThatCannotBeWrittenIsAScriptError) {
    TempFolder folder;
    const std::string file = folder.path() + "/script.txt";
    std::ofstream(file) << "frames 1\nscreenshot " << folder.path() << "/no/such/folder/a.png\n";
    const ProgramRun run =
        RunProgram(ProgramCall({"--script", file, "--data-dir", folder.path() + "/data"})
                       .OutputTo(folder.path()));
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("script.txt:2: screenshot: cannot write"), std::string::npos) << run.err;
}

// The window program ends the process at once after the quit: what the game saved before it
// (the autosave ten seconds in, written by the background writer) is all there for the next
// start, and the script's exit code is the program's.
TEST(WindowEnd, TheNextStartFindsTheGameAsTheWindowLeftIt) {
    TempFolder folder;
    const std::string data = folder.path() + "/data";
    WriteReturningPlayer(data);
    const std::string played = folder.path() + "/played.txt";
    std::ofstream(played) << "frames 30\nset currentFollows 10\nframes 60\n"
                             "expect GameManager/SaveScript.level 2\nframes 11 1\n";
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", data});
        return RunProgram(ProgramCall(args).OutputTo(folder.path()));
    };
    const ProgramRun first = run({"--script", played});
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string next = folder.path() + "/next.txt";
    std::ofstream(next) << "frames 1\nexpect GameManager/SaveScript.level 2\nquit\n";
    const ProgramRun second = run({"--headless", "--script", next});
    EXPECT_EQ(second.code, 0) << second.err;
    const std::string failing = folder.path() + "/failing.txt";
    std::ofstream(failing) << "frames 1\nexpect GameManager/SaveScript.level 7\n";
    const ProgramRun third = run({"--script", failing});
    EXPECT_EQ(third.code, 1) << third.err;
}

TEST(WindowSound, AGameWithALevelUpIsHeardThroughTheDiskDriverAndNeverClipped) {
    TempFolder folder;
    const std::string heard = folder.path() + "/heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // the sound runs ahead of the frames: seconds of it
    const std::string file = folder.path() + "/script.txt";
    std::ofstream(file)
        << "frames 30\nset currentFollows 10\nframes 60\nexpect GameManager/SaveScript.level 2\n";
    const ProgramRun run =
        RunProgram(ProgramCall({"--script", file, "--data-dir", folder.path() + "/data"})
                       .OutputTo(folder.path()));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("random clip"), std::string::npos) << "the music started: " << run.err;
    const Loudness sound = MeasureDiskAudio(heard);
    EXPECT_GT(sound.heardFrames, 44100u) << "at least a second was heard";
    EXPECT_GT(sound.peakDb, -20);
    EXPECT_LT(sound.peakDb, -1);
    EXPECT_EQ(sound.fullScale, 0u) << "clipped";
}

}  // namespace
