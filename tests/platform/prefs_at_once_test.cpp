// A value set in the preference store reaches the disk by itself: by the end of the frame that
// set it, in one write however many values the frame changed, and at quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/base/background_writer.h"
#include "platform/core/routine.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/pass_through_ops.h"
#include "tests/support/temp_folder.h"

namespace {

// The system's file operations, counting the replaces of the preference file.
class CountingOps final : public PassThroughOps {
public:
    std::error_code Rename(const std::string& from, const std::string& to) override {
        prefsWrites += to.ends_with("/prefs.json");
        return real_.Rename(from, to);
    }

    int prefsWrites = 0;
};

// Sets its key from the hook named, the way a settings control or a flag would.
class Setter : public Component {
public:
    enum class Hook { Update, Routine, DelayedCall, Destroy, Quit };
    Setter(Hook hook, std::string key) : hook_(hook), key_(std::move(key)) {}
    std::string_view Kind() const override { return "Setter"; }

    void Start() override {
        if (hook_ == Hook::Routine) StartRoutine(SetAfterDrawing(*this));
        if (hook_ == Hook::DelayedCall) Invoke([this] { Set(); }, 0);
        if (hook_ == Hook::Destroy) scene().Destroy(gameObject());
    }
    void Update(float) override {
        if (hook_ == Hook::Update && !done_) Set();
    }
    void OnDestroy() override {
        if (hook_ == Hook::Destroy) Set();
    }
    void OnApplicationQuit() override {
        if (hook_ == Hook::Quit) Set();
    }

private:
    // After the services were pumped: the last thing a frame runs before its removals.
    static Routine SetAfterDrawing(Setter& self) {
        co_await EndOfFrame();
        self.Set();
    }
    void Set() {
        platform().prefs.SetInt(key_, 7);
        done_ = true;
    }
    Hook hook_;
    std::string key_;
    bool done_ = false;
};

class PrefsAtOnce : public ::testing::TestWithParam<bool> {
protected:
    PrefsAtOnce() { Boot(); }
    void Boot() {
        backend.reset();
        EngineOptions options = folder.Options();
        options.backgroundWrites = GetParam();
        options.fileOps = &ops;
        backend = std::make_unique<HeadlessBackend>(options);
    }
    bool WarnedOfAFailedWrite() {
        return !engine()
                    .log
                    .LastStartingWith("the preferences could not be written to " +
                                      engine().prefs.Path())
                    .empty();
    }
    Engine& engine() { return backend->engine(); }
    // What a new start of the game would read, once the writes under way have landed.
    int32_t OnDisk(const std::string& key) {
        engine().files.writer().WaitForAll();
        Prefs stored(engine().files, engine().log);
        stored.Load();
        return stored.GetInt(key, -1);
    }

    TempFolder folder;
    CountingOps ops;
    std::unique_ptr<HeadlessBackend> backend;
};

TEST_P(PrefsAtOnce, AFrameOfManyChangesFromEveryHookIsOneWriteAtItsEnd) {
    using Hook = Setter::Hook;
    engine().scene.Load([](Scene& scene) {
        int n = 0;
        for (const Hook hook : {Hook::Update, Hook::Routine, Hook::DelayedCall, Hook::Destroy})
            for (int i = 0; i < 3; ++i, ++n)
                scene.CreateObject("setter").AddComponent<Setter>(hook, "key" + std::to_string(n));
    });
    backend->Step(1);
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(OnDisk("key" + std::to_string(n)), 7) << n;
    EXPECT_EQ(ops.prefsWrites, 1);
    backend->Step(10);
    engine().files.writer().WaitForAll();
    EXPECT_EQ(ops.prefsWrites, 1) << "frames that change nothing write nothing";
    engine().prefs.SetInt("key0", 7);
    backend->Step(1);
    engine().files.writer().WaitForAll();
    EXPECT_EQ(ops.prefsWrites, 1) << "a value set to what it holds is no change";
}

TEST_P(PrefsAtOnce, QuittingWritesWhatNoFrameHasWrittenYet) {
    engine().scene.Load([](Scene& scene) {
        scene.CreateObject("quit").AddComponent<Setter>(Setter::Hook::Quit, "atQuit");
    });
    backend->Step(1);
    engine().prefs.SetInt("betweenFrames", 3);  // as a control pressed just before the quit
    engine().Quit();
    EXPECT_EQ(OnDisk("betweenFrames"), 3);
    EXPECT_EQ(OnDisk("atQuit"), 7);
    EXPECT_FALSE(WarnedOfAFailedWrite());
}

TEST_P(PrefsAtOnce, AWriteThatFailsIsAWarning) {
    backend->Step(1);
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories(engine().prefs.Path() + "/in-the-way");
    engine().prefs.SetInt("lost", 1);
    backend->Step(1);
    engine().files.writer().WaitForAll();
    backend->Step(1);
    EXPECT_TRUE(WarnedOfAFailedWrite());
}

INSTANTIATE_TEST_SUITE_P(Writer, PrefsAtOnce, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnItsThread" : "AtOnce"; });

}  // namespace
