#pragma once

#include "platform/core/Component.h"
#include "platform/core/HookList.h"
#include "platform/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class Component;
class Engine;
class GameObject;

// Owns every live GameObject and keeps the engine's lists in creation order: the objects,
// the components, one list per frame hook (only components that override the hook and are
// running: started, enabled, and on an object active in the hierarchy), the components due
// to start, the tag index and the destroy queue. Destruction is deferred to the end of the
// frame (FlushDestroys) and costs in proportion to what goes.
class SceneTree {
public:
    explicit SceneTree(Engine& engine);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Engine& GetEngine() const { return engine; }

    GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);
    // Queues the object (and its children) or the component for destruction at the end of
    // the frame. Until then it stays alive and every Ref to it still reads it.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // While a batch is open, components added get their OnCreate (then OnEnable) when the
    // outermost batch closes, in creation order: scene and template builders run in one.
    void BeginBatch();
    void EndBatch();

    // Every object with that tag that is active in the hierarchy, in creation order.
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    // The same into `out` (cleared first), so a caller that keeps `out` allocates nothing.
    void FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // An object by its path from the scene root, "/UI/Hand/Card1".
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return objects.size() - objectHoles; }
    // Every live component, in creation order.
    const std::vector<Component*>& AllComponents() const;
    // How many components take that hook this frame.
    size_t HookCount(FrameHooks hook) const;
    // Rises whenever a component is added, destroyed, enabled or disabled, or an object
    // changes parent or activity: a cache of what sits under an object can tell it is stale.
    unsigned long long StructureRevision() const { return structureRevision; }

    // Frame phases run by Engine.
    void RunPendingStarts();
    // Runs OnUpdate, OnFixedStep or OnLateUpdate of every running component that has it.
    void RunHook(FrameHooks hook);
    template <typename Hook>
    void ForEachRunningComponent(Hook hook);
    void FlushDestroys();
    // Scene unload: destroys at once every object not kept across loads.
    void DestroyAllExceptKept();
    void DestroyEverything();

private:
    friend class GameObject;
    friend class Component;

    void OnComponentAttached(Component& c);
    void CreateComponent(Component& c);
    // Joins or leaves the hook lists as the component starts, is enabled or disabled.
    void SyncRunning(Component& c);
    // Lists a component to start at the next start phase (its object became active).
    void QueueStart(Component& c);
    void DeleteDead();
    void CompactObjects();
    void CompactComponents() const;
    void OnTagChanged(GameObject& object, const std::string& oldTag);
    void Untag(GameObject& object, const std::string& tag);
    void DestroyNow(GameObject& object);
    void TearDown(Component& c);
    void Compact();

    Engine& engine;
    unsigned long long nextSeq = 1;
    unsigned long long structureRevision = 0;
    // Dead objects and components leave blanks; a pass closes them once they are half.
    std::vector<std::unique_ptr<GameObject>> objects;
    size_t objectHoles = 0;
    mutable std::vector<Component*> components;
    mutable size_t componentHoles = 0;
    HookList updates;
    HookList fixedSteps;
    HookList lateUpdates;
    std::vector<Component*> pendingStart;
    std::vector<Component*> startsDue;
    std::vector<Component*> batchCreated;
    int batchDepth = 0;
    struct TagSlot {
        unsigned long long seq; // the object's creation sequence, the sort key
        GameObject* object;     // nullptr once it left
    };
    struct TagList {
        std::vector<TagSlot> slots;
        size_t holes = 0;
    };
    std::map<std::string, TagList, std::less<>> tagIndex;
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<Ref<GameObject>> flushBuffer;
    std::vector<Ref<Component>> componentFlushBuffer;
    // Torn down, waiting for the end of the flush to be deleted.
    std::vector<GameObject*> deadObjects;
    std::vector<GameObject*> lostComponents; // live objects that had a component destroyed
    bool needsCompact = false;
};

// A RAII creation batch.
class CreationBatch {
public:
    explicit CreationBatch(SceneTree& tree) : tree(tree) { tree.BeginBatch(); }
    ~CreationBatch() { tree.EndBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

private:
    SceneTree& tree;
};

} // namespace mk

#include "platform/core/Component.h"

namespace mk {

template <typename Hook>
void SceneTree::ForEachRunningComponent(Hook hook) {
    // By index: hooks may add components, which wait for their start in the next frame.
    const std::vector<Component*>& all = AllComponents();
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c && c->started && !c->destroyed && c->IsActiveAndEnabled())
            hook(*c);
    }
}

} // namespace mk
