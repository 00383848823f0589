#include "platform/core/routine.h"

#include <algorithm>
#include <iterator>

#include "platform/core/scene.h"

namespace {

constexpr size_t kSpareBuckets = 4;

}  // namespace

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    this->wait = WaitKind::Time;
    due = scheduler->Now() + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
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
    const bool outerStopped = std::exchange(runningStopped_, false);
    handle.resume();
    const bool stopped = runningStopped_;
    running_ = outer;
    runningStopped_ = outerStopped;
    if (stopped || handle.done()) {
        handle.destroy();
        routines_[index].handle = {};
    }
}

void RoutineScheduler::StopAll(Component* owner) {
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

void RoutineScheduler::Append(Bucket& bucket, std::unique_ptr<DelayedCall> call) {
    if (!bucket.calls.empty() && bucket.calls.back()->order > call->order) bucket.inOrder = false;
    bucket.calls.push_back(std::move(call));
}

RoutineScheduler::Bucket& RoutineScheduler::BucketAt(double due) {
    if (const auto found = queue_.find(due); found != queue_.end()) return found->second;
    if (spares_.empty()) return queue_[due];
    auto node = std::move(spares_.back());
    spares_.pop_back();
    node.key() = due;
    node.mapped().inOrder = true;
    return queue_.insert(std::move(node)).position->second;
}

void RoutineScheduler::Queue(std::unique_ptr<DelayedCall> call) {
    Bucket& bucket = BucketAt(call->due);  // before the call is moved away
    Append(bucket, std::move(call));
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> call, float delay) {
    InvokeRepeating(owner, std::move(call), delay, -1.f);
}

void RoutineScheduler::InvokeRepeating(Component* owner, std::function<void()> call, float delay,
                                       float period) {
    auto made = std::make_unique<DelayedCall>(
        DelayedCall{owner, std::move(call), now_ + delay, period, nextOrder_++});
    made->nextOfOwner = owner->invokes_;
    if (owner->invokes_) owner->invokes_->prevOfOwner = made.get();
    owner->invokes_ = made.get();
    Queue(std::move(made));
}

void RoutineScheduler::Unlist(DelayedCall& call) {
    if (call.prevOfOwner)
        call.prevOfOwner->nextOfOwner = call.nextOfOwner;
    else
        call.owner->invokes_ = call.nextOfOwner;
    if (call.nextOfOwner) call.nextOfOwner->prevOfOwner = call.prevOfOwner;
    call.prevOfOwner = call.nextOfOwner = nullptr;
}

void RoutineScheduler::CancelInvokes(Component* owner) {
    // A cancelled call stays queued, marked, until it comes due: the component may be gone by
    // then, and nothing of it is read.
    for (DelayedCall* call = std::exchange(owner->invokes_, nullptr); call;) {
        DelayedCall* next = std::exchange(call->nextOfOwner, nullptr);
        call->prevOfOwner = nullptr;
        call->owner = nullptr;
        call = next;
    }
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
    // The calls due now leave the queue first, so that calls made while they run wait for a
    // later frame, and run in the order they were made.
    std::vector<std::unique_ptr<DelayedCall>> due = std::move(dueCalls_);
    due.clear();
    bool inOrder = true;
    while (!queue_.empty() && TimeReached(now_, queue_.begin()->first)) {
        auto node = queue_.extract(queue_.begin());
        Bucket& bucket = node.mapped();
        inOrder = inOrder && bucket.inOrder &&
                  (due.empty() || due.back()->order < bucket.calls.front()->order);
        // Swapped, so that the bucket keeps the room of the calls run the frame before.
        if (due.empty()) {
            due.swap(bucket.calls);
        } else {
            std::move(bucket.calls.begin(), bucket.calls.end(), std::back_inserter(due));
            bucket.calls.clear();
        }
        // A few are kept, in room made once: a frame allocates nothing to keep them.
        if (spares_.capacity() == 0) spares_.reserve(kSpareBuckets);
        if (spares_.size() < spares_.capacity()) spares_.push_back(std::move(node));
    }
    if (!inOrder)
        std::sort(due.begin(), due.end(),
                  [](const auto& a, const auto& b) { return a->order < b->order; });
    for (const auto& pointer : due) {
        DelayedCall& call = *pointer;
        if (!call.owner) continue;  // cancelled, perhaps by a call before it in this frame
        if (call.period >= 0) {
            // One run per frame at most: a long frame never fires a burst.
            call.due += std::max(call.period, 1e-3f);
        } else {
            Unlist(call);
            call.owner = nullptr;
        }
        call.call();
    }
    std::erase_if(due, [](const auto& call) { return !call->owner; });
    // Mostly every call run is due again at one time, in a bucket not yet made: the run's own
    // room becomes that bucket's, and nothing is allocated.
    if (!due.empty() && due.front()->due == due.back()->due &&
        std::all_of(due.begin(), due.end(),
                    [&](const auto& call) { return call->due == due.front()->due; })) {
        if (Bucket& bucket = BucketAt(due.front()->due); bucket.calls.empty()) {
            bucket.calls.swap(due);
            bucket.inOrder = true;
        }
    }
    // Otherwise calls due at the same time again go back into one bucket, found once for the
    // run of them.
    Bucket* bucket = nullptr;
    double bucketDue = 0;
    for (auto& call : due) {
        if (!bucket || call->due != bucketDue) {
            bucketDue = call->due;
            bucket = &BucketAt(bucketDue);
        }
        Append(*bucket, std::move(call));
    }
    due.clear();
    dueCalls_ = std::move(due);
}

void RoutineScheduler::Compact() {
    if (running_) return;  // a routine inside a routine: the outer pass compacts
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

size_t RoutineScheduler::RoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.handle; }));
}
