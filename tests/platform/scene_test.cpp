/*
 * Pins down the order in which a scene wakes, starts, updates, draws and removes its objects, and
 * what happens when that is disturbed halfway. Probe components append each hook call to a journal
 * shared by the test, so one comparison checks both which hooks ran and in what order. Further
 * tests cover lookup by name, delayed removal, reloading, prefabs and quitting. The last group
 * uses Sleeper components, which leave the update pass after each run until something wakes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tests/support/test_engine.h"

namespace {

// Writes every hook call into a shared journal as "name.Hook".
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    std::string_view Kind() const override { return "Probe"; }

    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        Note("Update");
        // A flag rather than clearing the callback: clearing it would destroy the closure
        // while it runs.
        if (onFirstUpdate && !updated_) {
            updated_ = true;
            onFirstUpdate();
        }
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // Lets a test act from inside the update pass, where creating or destroying objects is most
    // delicate. It runs after this probe's own "Update" entry is written.
    std::function<void()> onFirstUpdate;

private:
    void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
    bool updated_ = false;
};

class SceneTest : public ::testing::Test {
protected:
    Probe& Add(GameObject& object, const std::string& name) {
        return object.AddComponent<Probe>(journal, name);
    }
    TestEngine t;
    std::vector<std::string> journal;
};

TEST_F(SceneTest, FrameOrderFromStartToRemoval) {
    t.scene().Load([&](Scene& scene) {
        Add(scene.CreateObject("a"), "a");
        Add(scene.CreateObject("b"), "b");
    });
    Probe& a = *t.scene().Find("a")->GetComponent<Probe>();
    a.onFirstUpdate = [&] {
        // A call with no delay would be due in this same frame, after the updates. Destroying the
        // object drops it, which is why "call" is missing from the expected journal.
        a.Invoke([&] { journal.push_back("call"); }, 0);
        t.scene().Destroy(a.gameObject());  // removed at the end of the frame, not now
    };
    // Frame is called directly to pass a draw callback. Its entry shows that drawing comes after
    // the updates and before the removals, so a destroyed object is still there to be drawn.
    t.scene().Frame(1.f / 60, [&] { journal.push_back("draw"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "b.Start",
                                                 "a.Update", "b.Update", "draw", "a.OnDestroy"}));
    EXPECT_EQ(t.scene().Find("a"), nullptr);
}

TEST_F(SceneTest, ComponentsMadeDuringUpdateStartNextFrame) {
    GameObject& host = t.scene().CreateObject("host");
    Probe& p = Add(host, "host");
    p.onFirstUpdate = [&] { Add(t.scene().CreateObject("late"), "late"); };
    t.backend->Step(1);
    t.scene().Frame(1.f / 60);
    // "late" wakes as soon as it is added, inside the host's first update, but its Start waits for
    // the next frame, where it comes before any Update.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"host.Awake", "host.Start", "host.Update", "late.Awake",
                                        "late.Start", "host.Update", "late.Update"}));
}

TEST_F(SceneTest, AnObjectDestroyedByAnEarlierUpdateGetsNoUpdateOfItsOwn) {
    Probe& a = Add(t.scene().CreateObject("a"), "a");
    GameObject& b = t.scene().CreateObject("b");
    Add(b, "b");
    Add(b.AddChild("child"), "child");
    Add(t.scene().CreateObject("c"), "c");
    // The removal itself waits for the end of the frame, yet b and its child lose their updates at
    // once, while c, later in the order, still gets its own. Children are then destroyed before
    // their parent.
    a.onFirstUpdate = [&] { t.scene().Destroy(b); };
    t.backend->Step(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Awake", "b.Awake", "child.Awake", "c.Awake", "a.Start",
                                        "b.Start", "child.Start", "c.Start", "a.Update", "c.Update",
                                        "child.OnDestroy", "b.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectsAreFoundButNotRun) {
    GameObject& popup = t.scene().CreateObject("Popup");
    GameObject& label = popup.AddChild("Label");
    Add(label, "label");
    // Deactivating the parent is enough to hold back the label below it. Even Awake waits,
    // although the component was added before SetActive, and it runs once the parent is active
    // again.
    popup.SetActive(false);
    t.backend->Step(3);
    EXPECT_EQ(t.scene().Find("Label"), &label);
    EXPECT_EQ(t.scene().FindPath("Popup/Label"), &label);
    EXPECT_TRUE(journal.empty());
    popup.SetActive(true);
    t.backend->Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"label.Awake", "label.Start", "label.Update"}));
}

TEST_F(SceneTest, SeveralObjectsShareARegisteredName) {
    GameObject& first = t.scene().CreateObject("Effect");
    GameObject& second = t.scene().CreateObject("Box").AddChild("Effect");
    // Objects are matched by name at any depth and listed here in creation order, so the pointers
    // can be compared as a sequence.
    EXPECT_EQ(t.scene().FindAll("Effect"), (std::vector<GameObject*>{&first, &second}));
    t.scene().Destroy(first);
    t.backend->Step(1);
    EXPECT_EQ(t.scene().FindAll("Effect"), (std::vector<GameObject*>{&second}));
}

TEST_F(SceneTest, DelayedRemovalWaitsItsTime) {
    GameObject& text = t.scene().CreateObject("FloatingText");
    Add(text, "text");
    t.scene().Destroy(text, 1.0f);
    // Four frames of 0.2 s leave the object 0.2 s short of its delay; the fifth brings the time to
    // 1.0 s and removes it.
    t.backend->Step(4, 0.2f);  // 0.8 s
    EXPECT_NE(t.scene().Find("FloatingText"), nullptr);
    t.backend->Step(1, 0.2f);  // 1.0 s
    EXPECT_EQ(t.scene().Find("FloatingText"), nullptr);
    EXPECT_EQ(journal.back(), "text.OnDestroy");
}

TEST_F(SceneTest, ReloadKeepsKeptObjectsAndMakesTheRestAnew) {
    int builds = 0;
    t.scene().Load([&](Scene& scene) {
        ++builds;
        Add(scene.CreateObject("Level"), "level" + std::to_string(builds));
        // The scene keeps this builder and runs it again on reload. Music survives the reload, so
        // building it a second time would leave two of them.
        if (builds == 1) scene.KeepAcrossLoads(scene.CreateObject("Music"));
    });
    GameObject* music = t.scene().Find("Music");
    GameObject* level = t.scene().Find("Level");
    // The id is copied now because the reload destroys this object and leaves the pointer
    // dangling. A new object might also reuse the address, so ids tell the two apart where
    // pointers could not.
    uint64_t levelId = level->id();
    t.backend->Step(1);
    t.scene().RequestReload();
    t.backend->Step(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(t.scene().Find("Music"), music);
    ASSERT_NE(t.scene().Find("Level"), nullptr);
    EXPECT_NE(t.scene().Find("Level")->id(), levelId);
    EXPECT_EQ(t.scene().FindAll("Level").size(), 1u);
    // The old level went out before the new one woke up.
    const auto destroyed = std::find(journal.begin(), journal.end(), "level1.OnDestroy");
    // Had the old level not been destroyed, the first search would have returned end(), which is
    // not less than any position, and the check below would fail.
    const auto reborn = std::find(journal.begin(), journal.end(), "level2.Awake");
    EXPECT_LT(destroyed, reborn);
}

TEST_F(SceneTest, PrefabsAreBuiltUnderTheirParentAndWoken) {
    GameObject& list = t.scene().CreateObject("List");
    const Prefab row = [&](GameObject& o) { Add(o.AddChild("Label"), "row"); };
    GameObject& made = t.scene().Instantiate(row, "Row", &list);
    EXPECT_EQ(made.parent(), &list);
    EXPECT_EQ(made.Path(), "List/Row");
    // No frame has been stepped: Instantiate itself wakes what the prefab built.
    EXPECT_EQ(journal, std::vector<std::string>{"row.Awake"});
    // The probe sits two levels down, on List/Row/Label, so the search must go past direct
    // children.
    EXPECT_NE(list.GetComponentInChildren<Probe>(), nullptr);
}

TEST_F(SceneTest, QuitReachesEveryComponent) {
    Add(t.scene().CreateObject("a"), "a");
    t.backend->Step(1);
    t.engine().Quit();
    EXPECT_EQ(journal.back(), "a.Quit");
}

}  // namespace

namespace {

// Sleeps after its first Update; its journal entry says when it ran.
class Sleeper : public Component {
public:
    Sleeper(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    std::string_view Kind() const override { return "Sleeper"; }
    void Update(float) override {
        journal_.push_back(name_);
        if (wake) wake->Wake();
        // Sleeping comes after the wake of the other component, and after each update, so one Wake
        // buys exactly one more run.
        SleepUpdates();
    }
    void Wake() { WakeUpdates(); }
    Sleeper* wake = nullptr;  // wakes this one from its own Update

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// Has no Update of its own: the frame never visits it.
class Still : public Component {
public:
    std::string_view Kind() const override { return "Still"; }
};

TEST(UpdateSleep, ASleepingComponentSkipsFramesUntilWokenAndKeepsItsPlaceInTheOrder) {
    TestEngine t;
    std::vector<std::string> journal;
    auto& a = t.scene().CreateObject("a").AddComponent<Sleeper>(journal, "a");
    auto& b = t.scene().CreateObject("b").AddComponent<Sleeper>(journal, "b");
    t.scene().CreateObject("c").AddComponent<Still>();
    // Three frames pass, but each sleeper runs in the first one only.
    t.backend->Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    b.Wake();
    a.Wake();  // woken between frames: both run in the next frame, in creation order
    t.backend->Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    a.wake = &b;  // woken during the pass: b joins from the next pass on
    a.Wake();
    t.backend->Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    t.backend->Step(1);
    // The journal was not cleared after the previous frame, so "a" is the old entry and only b ran
    // in this one.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST(UpdateSleep, ARemovedSleeperIsNeverWokenIntoThePass) {
    TestEngine t;
    std::vector<std::string> journal;
    auto& a = t.scene().CreateObject("a").AddComponent<Sleeper>(journal, "a");
    t.backend->Step(1);
    // The wake is requested before the removal, so the component is due to rejoin the pass when
    // its object goes. The journal must still hold just the entry from the first frame.
    a.Wake();
    t.scene().Destroy(a.gameObject());
    t.backend->Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

}  // namespace
