/*
 * Runs a scene's coroutines and delayed calls against a clock that moves only in Advance. A
 * co_await stores in the promise what the routine waits for; ResumeDue and ResumeEndOfFrame test
 * that and resume what is due. Ended routines and finished or cancelled calls are first marked, by
 * an empty handle or a null owner, and erased after a pass, because code run in a pass may add or
 * end others. Advance must come before a frame's passes, whose tests read its time and frame
 * number.
 */
#include "platform/routine.h"

#include <algorithm>

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    this->wait = WaitKind::Time;
    due = scheduler->Now() + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    // IsDue asks for a later frame, so a wait begun in frame 7 ends in frame 8 at the earliest,
    // even if begun during ResumeDue itself.
    frame = scheduler->Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    this->wait = WaitKind::Condition;
    condition = std::move(wait.done);
    return {};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : routines_)
        if (entry.handle) entry.handle.destroy();
}

// Release empties the Routine, leaving the scheduler as the handle's only owner; otherwise both
// would destroy it.
void RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    handle.promise().scheduler = this;
    routines_.push_back({owner, handle});
    Resume(routines_.size() - 1);
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle handle = routines_[index].handle;
    // A routine may start others (growing the list) or end its own component while it runs.
    const Routine::Handle outer = std::exchange(running_, handle);
    // Start called inside a routine nests here, so the outer routine's handle and stop flag are
    // put back afterwards.
    const bool outerStopped = std::exchange(runningStopped_, false);
    handle.resume();
    const bool stopped = runningStopped_;
    running_ = outer;
    runningStopped_ = outerStopped;
    if (stopped || handle.done()) {
        // A finished coroutine stays suspended at its end until it is destroyed here. The entry is
        // looked up again by index, since the list may have moved while the routine ran.
        handle.destroy();
        routines_[index].handle = {};
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& entry : routines_) {
        if (entry.owner != owner || !entry.handle) continue;
        if (entry.handle == running_) {
            // Destroying a coroutine from inside itself is undefined; it ends on return.
            runningStopped_ = true;
            continue;
        }
        entry.handle.destroy();
        entry.handle = {};
    }
    CancelInvokes(owner);
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> call, float delay) {
    calls_.push_back(std::make_unique<Call>(Call{owner, std::move(call), now_ + delay, -1.f}));
}

void RoutineScheduler::InvokeRepeating(Component* owner, std::function<void()> call, float delay,
                                       float period) {
    calls_.push_back(std::make_unique<Call>(Call{owner, std::move(call), now_ + delay, period}));
}

void RoutineScheduler::CancelInvokes(const Component* owner) {
    for (auto& call : calls_)
        if (call->owner == owner) call->owner = nullptr;
}

void RoutineScheduler::Advance(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p, bool endOfFrame) const {
    if (endOfFrame) return p.wait == Routine::WaitKind::EndOfFrame;
    switch (p.wait) {
        case Routine::WaitKind::Time:
            return TimeReached(now_, p.due);
        case Routine::WaitKind::Frame:
            return frame_ > p.frame;
        case Routine::WaitKind::Condition:
            return p.condition();
        default:
            return false;
    }
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass have already run up to their first wait.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i)
        if (routines_[i].handle && IsDue(routines_[i].handle.promise(), false)) Resume(i);
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i)
        if (routines_[i].handle && IsDue(routines_[i].handle.promise(), true)) Resume(i);
    Compact();
}

void RoutineScheduler::RunDueCalls() {
    // Calls are held by pointer: one may add calls or cancel others while it runs.
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        Call& call = *calls_[i];
        if (!call.owner || !TimeReached(now_, call.due)) continue;
        // The next run is counted from the old due time, not from now, so lateness does not add
        // up: due at 1.0 with period 0.5, a run at 1.02 leaves 1.5. The minimum step keeps a zero
        // period moving on.
        if (call.period >= 0) {
            // One run per frame at most: a long frame never fires a burst.
            call.due += std::max(call.period, 1e-3f);
        } else {
            call.owner = nullptr;
        }
        call.call();
    }
    std::erase_if(calls_, [](const auto& c) { return c->owner == nullptr; });
}

void RoutineScheduler::Compact() {
    if (running_) return;  // a routine inside a routine: the outer pass compacts
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

// Ended entries may stay in the list until the next Compact, so only live handles count.
size_t RoutineScheduler::RoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.handle; }));
}
