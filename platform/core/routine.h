// Waiting routines as C++20 coroutines, and delayed and repeating calls.
//
// A routine is started by a component (Component::StartRoutine), runs at once up to its first
// wait, and is resumed by the frame loop once the wait is over:
//
//     Routine Blink() {
//         co_await Seconds{3};   // the first frame at or after 3 s from now
//         co_await NextFrame();  // the routine phase of the next frame
//         co_await EndOfFrame(); // after this frame is drawn
//         co_await WaitUntil{[&] { return request.Done(); }};
//     }
//
// A routine belongs to the component that started it and ends with it: a removed component's
// routines are never resumed again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/compat/coroutine.h"

class Component;
class RoutineScheduler;

// A delayed or repeating call: in its scheduler's queue by due time, and listed with the
// other calls of its component so that cancelling them visits only those.
struct DelayedCall {
    Component* owner;  // null once cancelled or, for a single call, run
    std::function<void()> call;
    double due;
    float period;    // below 0 for a single call
    uint64_t order;  // creation order: calls due in the same frame run in it
    DelayedCall* prevOfOwner = nullptr;
    DelayedCall* nextOfOwner = nullptr;
};

// Whether the scene clock at now has reached a due time. Frame durations add up in floating
// point, so 300 frames of 0.01 s sum to a hair under 3 s; a due time within a microsecond
// counts as reached. Waits, delayed calls and delayed removals all use this one test.
inline bool TimeReached(double now, double due) {
    return now + 1e-6 >= due;
}

struct Seconds {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> done;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Time, Frame, EndOfFrame, Condition };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        double due = 0;      // WaitKind::Time: scene time to resume at
        uint64_t frame = 0;  // WaitKind::Frame: resume in a later frame than this
        std::function<bool()> condition;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Nothing runs until the scheduler owns the routine.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(Seconds wait);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil wait);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to whoever resumes it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Resumes routines and runs delayed calls for one scene. The clock is the scene's: time only
// moves by the frames' durations. A frame's calls cost by how many are due, not by how many
// wait: a big feed has a repeating call per card.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine up to its first wait; keeps it if it is not finished.
    void Start(Component* owner, Routine routine);
    // Ends every routine and every delayed call of this component.
    void StopAll(Component* owner);

    void Invoke(Component* owner, std::function<void()> call, float delay);
    void InvokeRepeating(Component* owner, std::function<void()> call, float delay, float period);
    void CancelInvokes(Component* owner);

    // The frame loop's steps. Advance moves the clock to the new frame.
    void Advance(double now, uint64_t frame);
    void ResumeDue();
    void RunDueCalls();
    void ResumeEndOfFrame();

    double Now() const { return now_; }
    uint64_t Frame() const { return frame_; }
    size_t RoutineCount() const;

private:
    struct Entry {
        Component* owner;
        Routine::Handle handle;
    };
    // The calls due at one time, mostly in the order made: a feed's cards, started in one
    // frame with the same period, stay in one bucket from second to second.
    struct Bucket {
        std::vector<std::unique_ptr<DelayedCall>> calls;
        bool inOrder = true;
    };

    void Resume(size_t index);
    // The bucket of calls due at this time, made (from a spare one, if any) when missing.
    Bucket& BucketAt(double due);
    void Queue(std::unique_ptr<DelayedCall> call);
    static void Append(Bucket& bucket, std::unique_ptr<DelayedCall> call);
    // Takes the call out of its component's list.
    static void Unlist(DelayedCall& call);
    void Compact();
    bool IsDue(const Routine::promise_type& p, bool endOfFrame) const;

    std::vector<Entry> routines_;
    // By due time; calls are held by pointer, so a call that runs may add calls or cancel
    // others.
    std::map<double, Bucket> queue_;
    // Buckets run and emptied, kept with their room to be the next ones made: a frame's
    // calls allocate nothing from second to second.
    std::vector<std::map<double, Bucket>::node_type> spares_;
    std::vector<std::unique_ptr<DelayedCall>> dueCalls_;  // this frame's, reused
    uint64_t nextOrder_ = 0;
    double now_ = 0;
    uint64_t frame_ = 0;
    Routine::Handle running_;
    bool runningStopped_ = false;
};
