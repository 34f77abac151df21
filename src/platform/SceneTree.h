#pragma once

#include "platform/Ref.h"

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
// the components (for hook dispatch), the components waiting to start, the tag index and
// the destroy queue. Destruction is deferred to the end of the frame (FlushDestroys).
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
    // An object by its path from the scene root, "/UI/Hand/Card1".
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return objects.size(); }
    const std::vector<Component*>& AllComponents() const { return components; }

    // Frame phases run by Engine.
    void RunPendingStarts();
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
    void OnTagChanged(GameObject& object, const std::string& oldTag);
    void DestroyNow(GameObject& object);
    void TearDown(Component& c);
    void Compact();

    Engine& engine;
    unsigned long long nextSeq = 1;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;
    std::vector<Component*> pendingStart;
    std::vector<Component*> batchCreated;
    int batchDepth = 0;
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagIndex;
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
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

#include "platform/Component.h"

namespace mk {

template <typename Hook>
void SceneTree::ForEachRunningComponent(Hook hook) {
    // By index: hooks may add components, which wait for their start in the next frame.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->started && !c->destroyed && c->IsActiveAndEnabled())
            hook(*c);
    }
}

} // namespace mk
