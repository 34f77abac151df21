#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mk {

class Component;
class Engine;
class SceneTree;

// Whether a re-parented object keeps where it is in the world or keeps its local values.
enum class KeepWorld { Yes, No };

// A scene object: a name, a tag, a layer, an active flag, a place in the hierarchy and a
// transform (local position, local scale, rotation about the depth axis in degrees).
// Created and destroyed only through its Engine; owned by the engine's SceneTree.
class GameObject final : public Object {
public:
    GameObject(SceneTree& tree, std::string name, unsigned long long creationSeq);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string_view n) { name = n; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string_view t);
    // Rises each time the tag changes, so a cache keyed by the tag knows to look again.
    unsigned TagCount() const { return tagCount; }
    int Layer() const { return layer; }
    void SetLayer(int l);

    bool ActiveSelf() const { return activeSelf; }
    // Active when it and all its ancestors are active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Whether a component here hears the visibility messages. Only then are this object's
    // visuals judged every frame; the others answer IsVisible when asked.
    bool HearsVisibility() const;
    // Runs OnEnable/OnDisable of the components whose state changes; deactivation ends
    // every timed routine of the components of the objects it deactivates.
    void SetActive(bool active);

    GameObject* Parent() const { return parent; }
    const std::vector<GameObject*>& Children() const { return children; }
    void SetParent(GameObject* newParent, KeepWorld keep = KeepWorld::Yes);
    bool IsAncestorOf(const GameObject& other) const;
    // A descendant by a path of names, "Panel/Button"; nullptr when there is none.
    GameObject* FindChild(std::string_view path) const;
    // The path from the scene root, "/UI/Hand/Card1".
    std::string Path() const;

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p) {
        localPosition = p;
        MarkMoved();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s) {
        localScale = s;
        MarkMoved();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        localRotation = degrees;
        MarkMoved();
    }
    // Rises each time this object's world transform may have changed (it or an ancestor
    // moved, or it changed parent), so a cache of anything derived from it knows to redo it.
    unsigned MoveCount() const { return moveCount; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 WorldScale() const;
    float WorldRotation() const;
    // A point in this object's local space, in world space; and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Adds a component. Its OnCreate runs now, or at the end of the scene or template build
    // that is creating this object, so that the builder can set its fields first.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->hooks = T::template HooksOf<T>();
        raw->hearsTriggers = T::template HearsTriggers<T>();
        raw->hearsVisibility = T::template HearsVisibility<T>();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        return out;
    }
    // On this object or its ancestors, nearest first.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    // On this object or its descendants, depth first in child order.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>())
            return t;
        for (const GameObject* child : children)
            if (T* t = child->GetComponentInChildren<T>())
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out;
        CollectInChildren(out);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Objects marked so survive scene loads (with their children).
    void KeepAcrossLoads() { keptAcrossLoads = true; }
    bool IsKeptAcrossLoads() const { return keptAcrossLoads; }
    bool IsDestroyPending() const { return destroyPending; }
    unsigned long long CreationSeq() const { return creationSeq; }
    Engine& GetEngine() const;
    SceneTree& Tree() const { return tree; }

private:
    friend class SceneTree;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    // The world transform is kept and worked out again only after it or an ancestor moved.
    void MarkMoved();
    void UpdateWorld() const;
    // Tells the components that watch this object that it moved or changed tag.
    void TellWatchers();
    const GameObject* Clean() const {
        if (worldDirty)
            UpdateWorld();
        return this;
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (const GameObject* child : children)
            child->CollectInChildren(out);
    }

    SceneTree& tree;
    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool keptAcrossLoads = false;
    bool destroyPending = false;
    bool dead = false; // torn down; deleted at the next compaction
    unsigned long long creationSeq;
    size_t treeIndex = 0; // where the tree lists it
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    float localRotation = 0;
    // World = m * (x, y) + t in the plane; z = sz * z + tz. A clean object's parent is clean.
    struct WorldTransform {
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
        float tx = 0, ty = 0, sz = 1, tz = 0;
        Vector3 scale = Vector3::One();
        float rotation = 0;
    };
    mutable WorldTransform world;
    mutable bool worldDirty = true;
    unsigned moveCount = 0;
    unsigned tagCount = 0;
    unsigned watchers = 0; // components attached that watch this object (destroyed ones too)
};

} // namespace mk
