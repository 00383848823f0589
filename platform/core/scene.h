// The scene: game objects with registered names, their components, and the frame loop.
//
// Frame order (Scene::Frame):
//   1. start new components (Start, once, before their first Update)
//   2. Update of every active component, in creation order
//   3. pump the services (their answers arrive here), resume routines whose wait is over, run
//      due delayed and repeating calls
//   4. draw (the backend's callback)
//   5. resume end-of-frame waits
//   6. remove destroyed objects (OnDestroy, then gone)
//   7. apply a requested scene reload
//   8. write the preference store if the frame changed it (one write for all its changes)
// Objects are removed after the update pass, never during it, so a component may destroy
// itself or others from any hook.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/base/fields.h"
#include "platform/base/geometry.h"
#include "platform/core/routine.h"

class GameObject;
class Scene;
struct Platform;

// A builder function for a subtree: it fills the given object with components and children.
using Prefab = std::function<void(GameObject&)>;
// Builds a whole scene.
using SceneBuilder = std::function<void(Scene&)>;

// A small number for every component class, handed out the first time the class is asked for:
// lookups by type compare these instead of walking casts through the class tree.
namespace component_types {
size_t NewSlot();
template <typename T>
size_t SlotOf() {
    static const size_t slot = NewSlot();
    return slot;
}
// What is known of whether a class (by its slot, the row) is another (the column): 0 not yet
// asked, 1 yes, -1 no. A flat table, since a tap asks it for every object it passes; the game
// has a few dozen classes, and any beyond the table are simply cast.
inline constexpr size_t kKnownSlots = 256;
inline int8_t known[kKnownSlots][kKnownSlots];
}  // namespace component_types

// A piece of behaviour on a game object. Every hook is empty unless a component needs it.
class Component {
public:
    virtual ~Component() = default;

    // The component's class name, as the scene dump shows it.
    virtual std::string_view Kind() const = 0;
    // Public fields other code may read and set by name (the scene dump, test scripts).
    virtual std::vector<Field> PublicFields() { return {}; }
    // After one of those fields was set by name, behind the component's own code.
    virtual void OnFieldSet() {}

    // Once, when the object is first active in the scene.
    virtual void Awake() {}
    // Once, before the component's first Update.
    virtual void Start() {}
    // Every frame while the object is active, with the frame's duration in seconds.
    virtual void Update(float /*dt*/) {}
    // When the application quits.
    virtual void OnApplicationQuit() {}
    // Just before the component is removed.
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    // The small number of its class (component_types::SlotOf), for tables kept per class.
    size_t typeSlot() const { return typeSlot_; }
    Scene& scene() const;
    Platform& platform() const;

    // Waiting routines and delayed calls owned by this component; they end with it.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    void Invoke(std::function<void()> call, float delay);
    void InvokeRepeating(std::function<void()> call, float delay, float period);
    void CancelInvoke();

    bool enabled = true;

    // This component as a T, or null: dynamic_cast, with the answer for its class kept.
    template <typename T>
    T* As() {
        if constexpr (std::is_same_v<T, Component>) {
            return this;  // every component is one
        } else {
            const size_t query = component_types::SlotOf<T>();
            if (typeSlot_ == query) return Downcast<T>();
            if (typeSlot_ >= component_types::kKnownSlots || query >= component_types::kKnownSlots)
                return dynamic_cast<T*>(this);
            int8_t& known = component_types::known[typeSlot_][query];
            if (known == 0) known = dynamic_cast<T*>(this) ? 1 : -1;
            return known > 0 ? Downcast<T>() : nullptr;
        }
    }

protected:
    // Leaves the frame's Update pass until WakeUpdates, for a component with nothing to do
    // until something changes it (a settled animation, a player that has let its clip go).
    void SleepUpdates();
    // Back in the Update pass from the next pass on (at once, when woken between frames).
    void WakeUpdates();

private:
    friend class GameObject;
    friend class RoutineScheduler;
    friend class Scene;
    template <typename T>
    T* Downcast() {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(this);
        else
            return dynamic_cast<T*>(this);
    }

    GameObject* owner_ = nullptr;
    size_t typeSlot_ = 0;  // the slot of its own class
    bool awoken_ = false;
    bool started_ = false;
    bool removed_ = false;
    // Whether its class has an Update of its own; only those are visited every frame.
    bool updates_ = true;
    bool updateAsleep_ = false;
    bool listedForUpdate_ = false;  // in the scene's Update pass
    // Whether it ever started a routine or a call: only those are looked for among the
    // scene's waiting routines when it goes, which a big feed has thousands of.
    bool scheduled_ = false;
    DelayedCall* invokes_ = nullptr;  // its delayed calls not yet run or cancelled
    uint64_t order_ = 0;              // creation order in the scene
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name, GameObject* parent);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // The registered name the scene finds this object by.
    const std::string& name() const { return name_; }
    // Names from the root down to this object, joined with '/'.
    std::string Path() const;
    uint64_t id() const { return id_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // A new child at the end of the children, registered under its name.
    GameObject& AddChild(std::string name);
    // The first child with this name, directly under this object.
    GameObject* Child(std::string_view name) const;

    Transform transform;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // A class that names no Update of its own finds Component's: a frame need not visit
        // it (a scene holds many texts and images, few components with frame work).
        component->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
        component->typeSlot_ = component_types::SlotOf<T>();
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return scene_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);

    Scene& scene_;
    std::string name_;
    uint64_t id_;
    GameObject* parent_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool finished_ = false;  // OnDestroy done, unregistered: ready to free
    bool persistent_ = false;
};

class Scene {
public:
    explicit Scene(Platform& platform);
    ~Scene();

    Platform& platform() const { return platform_; }

    // Builds the scene with this builder, then wakes its objects. Reload builds it again.
    void Load(SceneBuilder builder);
    // A new root object, registered under its name.
    GameObject& CreateObject(std::string name);
    // Makes a copy of a template under the parent (or as a root) and wakes it.
    GameObject& Instantiate(const Prefab& prefab, std::string name, GameObject* parent = nullptr);
    // Builds a template onto an object already in the scene and wakes what it added.
    void Fill(GameObject& object, const Prefab& prefab);
    // Removes the object and its children at the end of this frame, or after a delay.
    void Destroy(GameObject& object, float delay = 0);
    // Keeps a root object, its children and components alive across scene loads.
    void KeepAcrossLoads(GameObject& object);
    // Builds the scene anew at the end of this frame; kept objects carry on.
    void RequestReload() { reloadRequested_ = true; }
    // Whether a reload is asked for and not yet applied.
    bool reloadRequested() const { return reloadRequested_; }

    // The first object registered under the name, in creation order, active or not.
    GameObject* Find(std::string_view name) const;
    // Every object registered under the name, in creation order.
    const std::vector<GameObject*>& FindAll(std::string_view name) const;
    // An object by a path of names from a root ("Canvas/TopBar/Money").
    GameObject* FindPath(std::string_view path) const;
    // The first live component of type T in creation order.
    template <typename T>
    T* FindComponent() const {
        Component* first = nullptr;
        ForEachBucketOf<T>([&first](const std::vector<Component*>& members) {
            for (Component* c : members) {
                if (c->removed_) continue;
                if (!first || c->order_ < first->order_) first = c;
                return;
            }
        });
        return first ? first->template As<T>() : nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&found](T& t) { found.push_back(&t); });
        return found;
    }
    // Visits every component of type T in creation order, without making a list: fit for work
    // done every frame.
    template <typename T, typename Visit>
    void ForEachComponent(Visit&& visit) const {
        const std::vector<Component*>* only = nullptr;
        bool several = false;
        ForEachBucketOf<T>([&](const std::vector<Component*>& members) {
            several = several || only;
            only = &members;
        });
        if (!several) {  // one class: its list is already in creation order
            if (only)
                for (Component* c : *only)
                    if (!c->removed_) visit(*c->template As<T>());
            return;
        }
        std::vector<const std::vector<Component*>*> buckets;
        ForEachBucketOf<T>(
            [&buckets](const std::vector<Component*>& members) { buckets.push_back(&members); });
        MergeInOrder(buckets, [&visit](Component& c) { visit(*c.template As<T>()); });
    }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A live object by its id, or null once it is destroyed.
    GameObject* FindById(uint64_t id) const;

    // One frame of the loop above; draw may be empty.
    void Frame(float dt, const std::function<void()>& draw = {});
    // Tells every component the application quits.
    void Quit();

    double time() const { return time_; }
    // Seconds since the scene was last built (the start, or its latest reload).
    double timeSinceLoad() const { return time_ - loadedAt_; }
    uint64_t frameCount() const { return frame_; }
    RoutineScheduler& routines() { return routines_; }

private:
    friend class Component;
    friend class GameObject;
    // The components of one class, in creation order.
    struct Bucket {
        std::vector<Component*> members;
        uint64_t firstRemoved = UINT64_MAX;  // the earliest removed member still listed
    };
    // Calls visit with the member list of every class in the scene that is a T.
    template <typename T, typename Visit>
    void ForEachBucketOf(Visit&& visit) const {
        for (const size_t exact : classes_) {
            const Bucket& bucket = buckets_[exact];
            if (bucket.members.empty()) continue;
            // Asked of a listed member: every one in a bucket is of the same class.
            if (bucket.members.front()->template As<T>() != nullptr) visit(bucket.members);
        }
    }
    // Visits the live members of several lists in creation order.
    static void MergeInOrder(const std::vector<const std::vector<Component*>*>& buckets,
                             const std::function<void(Component&)>& visit);
    void NoteRemoved(Component& component);
    void Register(GameObject& object);
    void Enrol(Component& component);
    void Sleep(Component& component);
    void Wake(Component& component);
    // Brings the Update pass up to date with the components put to sleep and woken.
    void ReviseUpdating();
    void WakeActive();
    // Adds the components under the object, on active objects, that have not woken yet.
    static void CollectAsleep(const GameObject& object, std::vector<Component*>& asleep);
    void StartNew();
    void UpdateAll(float dt);
    void DestroyDue();
    void RemoveDestroyed();
    void Reload();
    // Marks the object and everything under it; it is freed at the end of the frame.
    void MarkDestroyed(GameObject& object);
    void MarkSubtreeDestroyed(GameObject& object);
    void FinishDestroy(GameObject& object);
    // Takes a finished object out of its parent's children (or the roots), which frees it.
    void Free(GameObject& object);
    void ForgetRemovedComponents();
    // Takes the removed components out of a list in creation order, looking only from the
    // earliest removed one on: the list before it holds none.
    static void EraseRemovedFrom(std::vector<Component*>& list, uint64_t firstRemoved);

    Platform& platform_;
    SceneBuilder builder_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // The scene's components by the slot of their class, and the slots in use.
    std::vector<Bucket> buckets_;
    std::vector<size_t> classes_;
    // Those with an Update that are awake, in creation order; woken ones join at the next pass.
    std::vector<Component*> updating_;    // in creation order
    uint64_t firstRemoved_ = UINT64_MAX;  // the earliest component removed since the last removal
    std::vector<Component*> waking_;
    bool updatingHasSleepers_ = false;
    uint64_t nextOrder_ = 0;
    // What may wake at the next pass: components new since the last one, and objects shown
    // again (by id) with whatever still sleeps under them. A component on a hidden object
    // is listed nowhere until an object above it is shown.
    std::vector<Component*> joined_;
    std::vector<uint64_t> shown_;
    bool wakePending_ = false;
    std::vector<Component*> unstarted_;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    std::unordered_map<uint64_t, GameObject*> byId_;
    struct DelayedDestroy {
        uint64_t id;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    RoutineScheduler routines_;
    double time_ = 0;
    double loadedAt_ = 0;
    uint64_t frame_ = 0;
    uint64_t nextId_ = 1;
    bool reloadRequested_ = false;
    // The objects Destroy was asked for (with everything under them) since the last removal:
    // a removal looks at these alone, not at the whole scene.
    std::vector<GameObject*> doomed_;
};
