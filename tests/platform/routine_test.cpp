#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_engine.h"

namespace {

// Writes what happens to it into a shared journal, tagged with the frame it happened in.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    std::string_view Kind() const override { return "Recorder"; }

    void Update(float) override {
        if (noteUpdates) Note("update");
        // A flag rather than clearing the callback: clearing it would destroy the closure
        // while it runs.
        if (onFirstUpdate && !updated_) {
            updated_ = true;
            onFirstUpdate();
        }
    }

    void Note(const std::string& what) {
        journal_.push_back(what + "@" + std::to_string(scene().frameCount()));
    }
    Routine WaitSeconds(float seconds) {
        co_await Seconds{seconds};
        Note("resumed");
    }
    Routine FrameSteps() {
        Note("started");
        co_await NextFrame();
        Note("next");
        co_await EndOfFrame();
        Note("end-of-frame");
    }
    Routine UntilFlag(const bool& flag) {
        co_await WaitUntil{[&] { return flag; }};
        Note("flag");
    }

    bool noteUpdates = false;
    std::function<void()> onFirstUpdate;

private:
    std::vector<std::string>& journal_;
    bool updated_ = false;
};

class RoutineTest : public ::testing::Test {
protected:
    Recorder& MakeRecorder(const std::string& name = "recorder") {
        return t.scene().CreateObject(name).AddComponent<Recorder>(journal);
    }
    TestEngine t;
    std::vector<std::string> journal;
};

struct WaitCase {
    float dt;
    int expectedFrame;  // the first frame whose time is at or past 3 s
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << "dt " << c.dt;
}

class SecondsWait : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// A wait, a delayed call and a delayed removal of 3 s all end in the same frame: the first
// whose time has reached 3 s, never a frame late because the frames' sum falls a rounding
// short, never a frame early because it falls really short.
TEST_P(SecondsWait, EndsOnTheFirstFrameAtOrAfterTheWait) {
    const WaitCase& c = GetParam();
    Recorder& r = MakeRecorder();
    r.StartRoutine(r.WaitSeconds(3));
    r.Invoke([&] { r.Note("invoked"); }, 3);
    GameObject& floating = t.scene().CreateObject("floating");
    t.scene().Destroy(floating, 3);
    uint64_t removedIn = 0;
    for (int i = 0; i < c.expectedFrame + 5; ++i) {
        t.backend->Step(1, c.dt);
        if (!removedIn && !t.scene().Find("floating")) removedIn = t.scene().frameCount();
    }
    const std::string frame = std::to_string(c.expectedFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"resumed@" + frame, "invoked@" + frame}));
    EXPECT_EQ(removedIn, static_cast<uint64_t>(c.expectedFrame));
}

INSTANTIATE_TEST_SUITE_P(
    FrameLengths, SecondsWait,
    ::testing::Values(WaitCase{1.f / 60, 180}, WaitCase{0.25f, 12}, WaitCase{0.7f, 5},
                      WaitCase{1.f / 30, 90},
                      // 0.01 and 0.02 as floats are a hair short: 300 frames of 0.01 sum to
                      // 3 s less 0.07 microseconds, and that is still 3 s.
                      WaitCase{0.01f, 300}, WaitCase{0.02f, 150},
                      // Really short of 3 s: 180 frames of 16.666 ms leave 0.12 ms to go, 100
                      // of 29.9999 ms leave 10 microseconds. Each wait takes one frame more.
                      WaitCase{0.016666f, 181}, WaitCase{0.0299999f, 101}));

TEST_F(RoutineTest, ANextFrameWaitStartedInUpdateResumesInTheFrameAfter) {
    Recorder& r = MakeRecorder();
    r.onFirstUpdate = [&] { r.StartRoutine(r.FrameSteps()); };
    t.backend->Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"started@1", "next@2", "end-of-frame@2"}));
}

TEST_F(RoutineTest, RoutinesAndCallsRunAfterEveryUpdateOfTheFrame) {
    Recorder& first = MakeRecorder("first");
    Recorder& second = MakeRecorder("second");
    second.noteUpdates = true;  // the last Update of the frame
    first.StartRoutine(first.FrameSteps());
    first.Invoke([&] { first.Note("invoked"); }, 0);
    t.backend->Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"started@0", "update@1", "next@1", "invoked@1",
                                                 "end-of-frame@1"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameKeepTheFrameOrder) {
    Recorder& r = MakeRecorder();
    r.StartRoutine(r.FrameSteps());  // before the first frame: runs at once to its first wait
    t.backend->Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"started@0", "next@1", "end-of-frame@1"}));
}

TEST_F(RoutineTest, WaitUntilResumesOnceTheConditionHolds) {
    Recorder& r = MakeRecorder();
    bool flag = false;
    r.StartRoutine(r.UntilFlag(flag));
    t.backend->Step(5);
    EXPECT_TRUE(journal.empty());
    flag = true;
    t.backend->Step(1);
    EXPECT_EQ(journal, std::vector<std::string>{"flag@6"});
}

TEST_F(RoutineTest, ARemovedComponentsRoutinesAndCallsNeverRun) {
    Recorder& r = MakeRecorder();
    r.StartRoutine(r.WaitSeconds(1));
    r.Invoke([&] { r.Note("invoked"); }, 1);
    r.InvokeRepeating([&] { r.Note("repeated"); }, 0.5f, 0.5f);
    t.backend->Step(10);
    t.scene().Destroy(r.gameObject());
    t.backend->Step(200);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(t.scene().routines().RoutineCount(), 0u);
    EXPECT_EQ(t.scene().Find("recorder"), nullptr);
}

TEST_F(RoutineTest, RepeatingCallsRunOnScheduleUntilCancelled) {
    Recorder& r = MakeRecorder();
    r.InvokeRepeating([&] { r.Note("tick"); }, 0, 1);
    t.backend->Step(3, 0.5f);  // times 0.5, 1.0, 1.5
    r.CancelInvoke();
    t.backend->Step(4, 0.5f);
    // Started at time 0: due at 0 (first frame, 0.5) and at 1.0.
    EXPECT_EQ(journal, (std::vector<std::string>{"tick@1", "tick@2"}));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObjectWhileRunning) {
    Recorder& r = MakeRecorder();
    struct SelfDestruct {
        static Routine Run(Recorder& r) {
            co_await NextFrame();
            r.scene().Destroy(r.gameObject());
            co_await NextFrame();
            r.Note("after destroy");  // must never run
        }
    };
    r.StartRoutine(SelfDestruct::Run(r));
    t.backend->Step(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(t.scene().Find("recorder"), nullptr);
}

}  // namespace
