/*
 * Runs the life of a scene's components through lists of raw pointers that stay sorted by creation
 * order. A new component is entered in the list of its class, woken by WakeActive, started by
 * StartNew and then visited by UpdateAll. Destroying only sets flags and stops routines; the
 * hooks, the removal from all lists and the freeing wait for RemoveDestroyed near the end of
 * Frame, so pointers stay usable while hooks run. Sleeping and waking likewise set flags or queue
 * a component, and the update list itself is revised just before the next pass.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/service.h"

// ---- component classes -----------------------------------------------------------------

namespace component_types {

// Counts up from 0. SlotOf keeps the result in a static per class, so a class has one number for
// the whole run and the scene can index buckets_ by it.
size_t NewSlot() {
    static size_t next = 0;
    return next++;
}

}  // namespace component_types

// ---- Component -------------------------------------------------------------------------

Scene& Component::scene() const {
    return owner_->scene();
}

Platform& Component::platform() const {
    return owner_->scene().platform();
}

void Component::StartRoutine(Routine routine) {
    if (removed_) return;  // a removed component's routines would never be resumed
    // Set before Start, because the routine runs at once to its first wait. If it destroys this
    // component on the way, MarkSubtreeDestroyed calls StopAll only when this flag is already set.
    scheduled_ = true;
    scene().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (scheduled_) scene().routines().StopAll(this);
}

void Component::Invoke(std::function<void()> call, float delay) {
    if (removed_) return;
    scheduled_ = true;
    scene().routines().Invoke(this, std::move(call), delay);
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float period) {
    if (removed_) return;
    scheduled_ = true;
    scene().routines().InvokeRepeating(this, std::move(call), delay, period);
}

void Component::CancelInvoke() {
    if (scheduled_) scene().routines().CancelInvokes(this);
}

// ---- GameObject ------------------------------------------------------------------------

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(scene), name_(std::move(name)), id_(scene.nextId_++), parent_(parent) {}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// An object that is active itself still counts as inactive when any object above it is not.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    // Components waiting on an inactive object may wake once it is shown.
    if (active && !active_) {
        // Nothing wakes here; the next WakeActive does it. The id is kept rather than the pointer,
        // so an object destroyed in the meantime is simply not found.
        scene_.shown_.push_back(id_);
        scene_.wakePending_ = true;
    }
    active_ = active;
}

GameObject& GameObject::AddChild(std::string name) {
    children_.push_back(std::make_unique<GameObject>(scene_, std::move(name), this));
    GameObject& child = *children_.back();
    scene_.Register(child);
    // The parent's children were marked before this one existed, so it needs its own entry in
    // doomed_. Without it the child could miss OnDestroy and leave its pointers in the name and id
    // maps after being freed with the parent.
    if (destroyed_) scene_.MarkDestroyed(child);
    return child;
}

GameObject* GameObject::Child(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// The owner and the removed flag must be set before Enrol, which reads the flag. A component added
// to a destroyed object is listed as removed from the start and never wakes.
void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->removed_ = destroyed_;
    components_.push_back(std::move(component));
    scene_.Enrol(*components_.back());
}

void Component::SleepUpdates() {
    scene().Sleep(*this);
}

void Component::WakeUpdates() {
    scene().Wake(*this);
}

// ---- Scene -----------------------------------------------------------------------------

Scene::Scene(Platform& platform) : platform_(platform) {}

Scene::~Scene() = default;

// The builder is kept for Reload. Waking waits until it has finished, so an Awake can find objects
// that were built after its own.
void Scene::Load(SceneBuilder builder) {
    builder_ = std::move(builder);
    builder_(*this);
    WakeActive();
}

GameObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name), nullptr));
    Register(*roots_.back());
    return *roots_.back();
}

GameObject& Scene::Instantiate(const Prefab& prefab, std::string name, GameObject* parent) {
    GameObject& object = parent ? parent->AddChild(std::move(name)) : CreateObject(std::move(name));
    Fill(object, prefab);
    return object;
}

void Scene::Fill(GameObject& object, const Prefab& prefab) {
    prefab(object);
    // Wakes whatever is pending in the scene, not just what the prefab added. It may run inside
    // another WakeActive, when an Awake instantiates something; the outer call works on its own
    // local list.
    WakeActive();
}

void Scene::Destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // Until the time comes the object carries on as usual. Asked at 10 s with a delay of 2, it
        // goes in the first frame whose clock reaches 12 s.
        delayedDestroys_.push_back({object.id_, time_ + delay});
        return;
    }
    MarkDestroyed(object);
}

// Reload looks only at roots, so the mark goes on the topmost parent and the whole tree around the
// object is kept.
void Scene::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    root->persistent_ = true;
}

// Unlike FindById this does not check for destruction: an object destroyed this frame is still
// found until FinishDestroy unregisters it.
GameObject* Scene::Find(std::string_view name) const {
    const auto& found = FindAll(name);
    return found.empty() ? nullptr : found.front();
}

const std::vector<GameObject*>& Scene::FindAll(std::string_view name) const {
    // A shared empty list, so that a missing name can also be answered by reference.
    static const std::vector<GameObject*> none;
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? none : it->second;
}

GameObject* Scene::FindById(uint64_t id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() || it->second->destroyed_ ? nullptr : it->second;
}

// For "Canvas/TopBar/Money" each object named Canvas is tried in turn: its first child TopBar,
// then that one's first child Money. Same-named siblings further down are not tried, as Child
// returns the first match.
GameObject* Scene::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return Find(path);
    // The path may start at any registered object; the rest goes down through children.
    for (GameObject* start : FindAll(path.substr(0, slash))) {
        GameObject* at = start;
        std::string_view rest = path.substr(slash + 1);
        while (at && !rest.empty()) {
            const size_t next = rest.find('/');
            at = at->Child(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        if (at) return at;
    }
    return nullptr;
}

void Scene::Frame(float dt, const std::function<void()>& draw) {
    // The clock moves before anything else, so every hook, routine and delayed call of the frame
    // sees the same time.
    time_ += dt;
    ++frame_;
    routines_.Advance(time_, frame_);
    platform_.input.Advance(dt);
    WakeActive();
    StartNew();
    UpdateAll(dt);
    platform_.services.PumpAll();
    routines_.ResumeDue();
    routines_.RunDueCalls();
    if (draw) draw();
    routines_.ResumeEndOfFrame();
    DestroyDue();
    RemoveDestroyed();
    // Comes after the removal, so a reload requested from an OnDestroy still happens in this
    // frame. The preferences are written after it and include what the builder or an Awake
    // changed.
    if (reloadRequested_) Reload();
    platform_.prefs.WriteChanges();
}

// Includes components that never woke or are disabled; only removed ones are skipped.
void Scene::Quit() {
    std::vector<const std::vector<Component*>*> all;
    for (const size_t exact : classes_)
        all.push_back(&buckets_[exact].members);
    MergeInOrder(all, [](Component& c) { c.OnApplicationQuit(); });
}

// Each list is sorted by order_, so the smallest head among them is always next: lists with orders
// 0, 3 and 1, 2 are visited as 0, 1, 2, 3. Removed members are skipped as the heads are read, so
// one that an earlier visit destroyed is not visited.
void Scene::MergeInOrder(const std::vector<const std::vector<Component*>*>& buckets,
                         const std::function<void(Component&)>& visit) {
    std::vector<size_t> at(buckets.size(), 0);
    while (true) {
        Component* next = nullptr;
        size_t from = 0;
        for (size_t b = 0; b < buckets.size(); ++b) {
            const std::vector<Component*>& members = *buckets[b];
            while (at[b] < members.size() && members[at[b]]->removed_)
                ++at[b];
            if (at[b] < members.size() && (!next || members[at[b]]->order_ < next->order_)) {
                next = members[at[b]];
                from = b;
            }
        }
        if (!next) return;
        ++at[from];
        visit(*next);
    }
}

void Scene::Register(GameObject& object) {
    byName_[object.name_].push_back(&object);
    byId_[object.id_] = &object;
}

void Scene::Enrol(Component& component) {
    // The number only grows and components are appended, which keeps the lists sorted. The binary
    // searches in ReviseUpdating and EraseRemovedFrom depend on that.
    component.order_ = nextOrder_++;
    if (component.typeSlot_ >= buckets_.size()) buckets_.resize(component.typeSlot_ + 1);
    Bucket& bucket = buckets_[component.typeSlot_];
    // A class whose members have all gone stays in classes_, so an empty bucket does not prove the
    // class is new. Listing it twice would make Quit visit its components twice.
    if (bucket.members.empty() &&
        std::find(classes_.begin(), classes_.end(), component.typeSlot_) == classes_.end())
        classes_.push_back(component.typeSlot_);
    bucket.members.push_back(&component);
    if (component.removed_) NoteRemoved(component);
    if (component.updates_) {
        updating_.push_back(&component);
        component.listedForUpdate_ = true;
    }
    joined_.push_back(&component);
    wakePending_ = true;
}

// Keeps the lowest order removed, per class and overall: after 40 and then 12 it is 12. UINT64_MAX
// stands for none.
void Scene::NoteRemoved(Component& component) {
    Bucket& bucket = buckets_[component.typeSlot_];
    bucket.firstRemoved = std::min(bucket.firstRemoved, component.order_);
    firstRemoved_ = std::min(firstRemoved_, component.order_);
}

void Scene::WakeActive() {
    // Only a new component or an object shown again can wake anything: most frames have
    // neither, and nothing waiting under a hidden object is looked at.
    while (wakePending_) {
        wakePending_ = false;
        // Taken out of the member first, since Awake may add to joined_ while this batch is being
        // walked.
        std::vector<Component*> due = std::move(joined_);
        joined_.clear();
        for (const uint64_t id : shown_)
            if (const GameObject* object = FindById(id); object && object->activeInHierarchy())
                CollectAsleep(*object, due);
        shown_.clear();
        // In creation order, as they joined the scene.
        std::sort(due.begin(), due.end(),
                  [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        // A new component under an object that was also shown is collected twice; sorting has put
        // the two side by side.
        due.erase(std::unique(due.begin(), due.end()), due.end());
        for (Component* c : due) {
            // Checked again here because an earlier Awake in this batch may have destroyed or
            // hidden it. A hidden one is dropped and collected again when it is shown.
            if (c->removed_ || c->awoken_ || !c->owner_->activeInHierarchy()) continue;
            // Set before the call, so a WakeActive nested inside Awake cannot wake the component a
            // second time.
            c->awoken_ = true;
            unstarted_.push_back(c);
            c->Awake();  // may make components and show objects: the loop takes them next
        }
    }
}

void Scene::CollectAsleep(const GameObject& object, std::vector<Component*>& asleep) {
    // Stops at a hidden object with its whole branch; showing that object later collects what is
    // under it.
    if (!object.active_ || object.destroyed_) return;
    for (const auto& c : object.components_)
        if (!c->awoken_ && !c->removed_) asleep.push_back(c.get());
    for (const auto& child : object.children_)
        CollectAsleep(*child, asleep);
}

void Scene::StartNew() {
    // By index, because Start may instantiate objects whose components are appended here; they are
    // started in this same pass. Disabled or hidden ones stay in the list and are tried again
    // every frame.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->removed_ || c->started_ || !c->enabled || !c->owner_->activeInHierarchy()) continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(unstarted_, [](const Component* c) { return c->started_ || c->removed_; });
}

// Leaves updating_ alone, since a component may call this from its own Update while UpdateAll
// walks the list. The flag alone already keeps it from being updated.
void Scene::Sleep(Component& component) {
    component.updateAsleep_ = true;
    updatingHasSleepers_ = true;
}

void Scene::Wake(Component& component) {
    if (!component.updateAsleep_) return;
    component.updateAsleep_ = false;
    // If it slept and woke again before the list was revised, it still has its place and clearing
    // the flag is enough.
    if (!component.listedForUpdate_) waking_.push_back(&component);
}

// Must run outside the walk over updating_, because it erases and inserts in the middle.
void Scene::ReviseUpdating() {
    if (updatingHasSleepers_) {
        std::erase_if(updating_, [](Component* c) {
            if (!c->updateAsleep_) return false;
            c->listedForUpdate_ = false;
            return true;
        });
        updatingHasSleepers_ = false;
    }
    if (waking_.empty()) return;
    for (Component* c : waking_) {
        // A component can be queued twice, or be asleep or removed again by now.
        if (c->listedForUpdate_ || c->updateAsleep_ || c->removed_) continue;
        // Keeps creation order: with 2, 5 and 9 listed, a woken 7 goes in before the 9.
        const auto at = std::lower_bound(
            updating_.begin(), updating_.end(), c,
            [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        updating_.insert(at, c);
        c->listedForUpdate_ = true;
    }
    waking_.clear();
}

void Scene::UpdateAll(float dt) {
    ReviseUpdating();
    // Components made during this pass get their first Update next frame, after Start.
    const size_t count = updating_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (c->started_ && !c->removed_ && c->enabled && !c->updateAsleep_ &&
            c->owner_->activeInHierarchy())
            c->Update(dt);
    }
}

void Scene::DestroyDue() {
    if (delayedDestroys_.empty()) return;
    for (auto& pending : delayedDestroys_) {
        if (!TimeReached(time_, pending.due)) continue;
        if (const auto it = byId_.find(pending.id); it != byId_.end()) MarkDestroyed(*it->second);
        // Object ids start at 1, so 0 can mark an entry as handled. An object already gone is not
        // found by its id, and its entry is dropped all the same.
        pending.id = 0;
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.id == 0; });
}

// Only the object asked for goes into doomed_; its children are reached through it. The early
// return keeps a second request from listing it twice.
void Scene::MarkDestroyed(GameObject& object) {
    if (object.destroyed_) return;
    doomed_.push_back(&object);
    MarkSubtreeDestroyed(object);
}

void Scene::MarkSubtreeDestroyed(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    for (auto& c : object.components_) {
        c->removed_ = true;
        NoteRemoved(*c);
        // Stopped now rather than at the removal, so an object destroyed during Update has no
        // routine or call run later in the same frame.
        if (c->scheduled_) routines_.StopAll(c.get());
    }
    for (auto& child : object.children_)
        MarkSubtreeDestroyed(*child);
}

// Children finish before their parent. The flag is set first, so an object destroyed on its own
// and again through its parent gets OnDestroy once. Unregistering comes last, which lets the hooks
// still find the object by name.
void Scene::FinishDestroy(GameObject& object) {
    if (object.finished_) return;
    object.finished_ = true;
    for (auto& child : object.children_)
        FinishDestroy(*child);
    for (auto& c : object.components_)
        c->OnDestroy();
    auto& named = byName_[object.name_];
    std::erase(named, &object);
    if (named.empty()) byName_.erase(object.name_);
    byId_.erase(object.id_);
}

void Scene::Free(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    std::erase_if(siblings, [&object](const auto& o) { return o.get() == &object; });
}

// With orders 3, 8, 12, 20 and 12 as the earliest removed, 3 and 8 are not looked at. The order
// need not be in this list: the search then starts at the next higher one. The components must
// still be allocated, as their flags are read.
void Scene::EraseRemovedFrom(std::vector<Component*>& list, uint64_t firstRemoved) {
    const auto from =
        std::lower_bound(list.begin(), list.end(), firstRemoved,
                         [](const Component* c, uint64_t order) { return c->order_ < order; });
    list.erase(std::remove_if(from, list.end(), [](const Component* c) { return c->removed_; }),
               list.end());
}

void Scene::ForgetRemovedComponents() {
    for (const size_t exact : classes_) {
        Bucket& bucket = buckets_[exact];
        if (bucket.firstRemoved == UINT64_MAX) continue;
        EraseRemovedFrom(bucket.members, bucket.firstRemoved);
        bucket.firstRemoved = UINT64_MAX;
    }
    // A big feed keeps thousands of components updating; what goes is mostly the newest.
    EraseRemovedFrom(updating_, firstRemoved_);
    firstRemoved_ = UINT64_MAX;
    const auto removed = [](const Component* c) { return c->removed_; };
    std::erase_if(waking_, removed);
    std::erase_if(joined_, removed);
    std::erase_if(unstarted_, removed);
}

void Scene::RemoveDestroyed() {
    // OnDestroy may destroy further objects; those go in the same frame.
    std::vector<GameObject*> finished;
    while (!doomed_.empty()) {
        const std::vector<GameObject*> doomed = std::move(doomed_);
        doomed_.clear();
        for (GameObject* object : doomed)
            FinishDestroy(*object);
        finished.insert(finished.end(), doomed.begin(), doomed.end());
    }
    if (finished.empty()) return;
    // Objects are freed only once nothing lists their components any more; one under another
    // finished object goes with it.
    ForgetRemovedComponents();
    std::vector<GameObject*> tops;
    // If a card and its icon were both destroyed, only the card is freed, and the icon goes with
    // it. All tops are chosen before the first is freed, because the walk up reads the parents.
    for (GameObject* object : finished) {
        bool under = false;
        for (const GameObject* up = object->parent_; up && !under; up = up->parent_)
            under = up->finished_;
        if (!under) tops.push_back(object);
    }
    for (GameObject* top : tops)
        Free(*top);
}

void Scene::Reload() {
    // Cleared first, so a request made by a hook or the builder during this reload stands and is
    // applied in the next frame.
    reloadRequested_ = false;
    loadedAt_ = time_;
    for (auto& root : roots_)
        if (!root->persistent_) MarkDestroyed(*root);
    // The old objects must be gone before the builder runs, or Find would return them ahead of new
    // ones with the same name. Kept objects do remain, and come first under a shared name.
    RemoveDestroyed();
    // Drops all pending delayed removals, those of kept objects included.
    delayedDestroys_.clear();
    builder_(*this);
    WakeActive();
}
