/*
 * Keeps one scene object's transform, place in the hierarchy and active state. A move only marks
 * the object and its descendants dirty; the next read of a world value goes through Clean(), which
 * brings the ancestors up to date before this object. Active state works the other way:
 * RefreshActiveInHierarchy pushes a change down the subtree at once, running hooks as it goes.
 * SetParent uses both, marking before refreshing, so the hooks it sets off already see the new
 * place.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/SceneTree.h"
#include "platform/ui/Visual.h"

#include <algorithm>
#include <numbers>

namespace mk {

namespace {
// Turns from x towards y: 90 degrees takes (1, 0) to about (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0)
        return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Dividing by a zero scale gives 0 instead of an infinity or NaN that would spread through the
// transforms.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}
} // namespace

GameObject::GameObject(SceneTree& tree, std::string name, unsigned long long creationSeq)
    : tree(tree), name(std::move(name)), creationSeq(creationSeq) {}

// Defined here, where Component is a complete type, because the header only declares it and the
// vector of unique_ptr has to delete it.
GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const {
    return tree.GetEngine();
}

void GameObject::SetTag(std::string_view t) {
    if (tag == t)
        return;
    std::string old = std::move(tag);
    tag = t;
    ++tagCount;
    TellWatchers();
    tree.OnTagChanged(*this, old);
}

void GameObject::SetLayer(int l) {
    if (layer == l)
        return;
    layer = l;
    TellWatchers();
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Children depend on this object only through activeInHierarchy, so when it stays the same the
    // walk can stop here. Switching on a child of an inactive parent changes activeSelf alone and
    // runs no hooks.
    bool now = activeSelf && (!parent || parent->activeInHierarchy);
    if (now == activeInHierarchy)
        return;
    activeInHierarchy = now;
    ++tree.structureRevision;
    // By index: a hook may add a component to this object.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!now)
            c.StopAllRoutines();
        else
            tree.QueueStart(c);
        if (!c.created || c.destroyed)
            continue;
        // enableHookRan pairs the hooks: OnDisable runs only after an OnEnable. It is set before
        // the hook is called, so a hook that changes the active state again finds it up to date.
        if (now && c.enabled && !c.enableHookRan) {
            c.enableHookRan = true;
            tree.SyncRunning(c);
            c.OnEnable();
        } else if (!now && c.enableHookRan) {
            c.enableHookRan = false;
            tree.SyncRunning(c);
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->RefreshActiveInHierarchy();
}

void GameObject::SetParent(GameObject* newParent, KeepWorld keep) {
    // Parenting to itself or to a descendant is ignored, as it would close a loop that the walks
    // up and down the hierarchy never leave.
    if (newParent == parent || newParent == this || (newParent && IsAncestorOf(*newParent)))
        return;
    // Read before the parent changes, since world values are worked out through it. The reads also
    // leave this object clean, so MarkMoved below does not return early.
    Vector3 worldPos = Position();
    Vector3 worldScale = WorldScale();
    float worldRot = WorldRotation();
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    ++tree.structureRevision;
    if (keep == KeepWorld::Yes) {
        if (parent) {
            Vector3 ps = parent->WorldScale();
            localPosition = parent->InverseTransformPoint(worldPos);
            // A world rotation of 90 under a parent turned by 30 becomes a local 60; likewise a
            // world scale of 2 under a parent scale of 4 becomes 0.5.
            localRotation = worldRot - parent->WorldRotation();
            localScale = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                          SafeDivide(worldScale.z, ps.z)};
        } else {
            localPosition = worldPos;
            localRotation = worldRot;
            localScale = worldScale;
        }
    }
    MarkMoved();
    RefreshActiveInHierarchy();
}

bool GameObject::IsAncestorOf(const GameObject& other) const {
    for (const GameObject* o = other.parent; o; o = o->parent)
        if (o == this)
            return true;
    return false;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Takes one name per turn: "A/B" gives "A" and leaves "B". Empty parts are skipped, so
        // "/A//B" finds the same child as "A/B", and an empty path gives this object itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        for (const GameObject* child : at->children)
            if (child->name == part) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string path = parent ? parent->Path() : std::string{};
    path += '/';
    path += name;
    return path;
}

void GameObject::MarkMoved() {
    // A dirty object's descendants are dirty already: each mark walks only what was clean.
    if (worldDirty)
        return;
    worldDirty = true;
    // Counts changes from clean to dirty, not calls: two moves with no world read between them
    // raise it once.
    ++moveCount;
    TellWatchers();
    for (GameObject* child : children)
        child->MarkMoved();
}

void GameObject::UpdateWorld() const {
    float r = localRotation * std::numbers::pi_v<float> / 180.0f;
    float c = localRotation == 0 ? 1.0f : std::cos(r);
    float s = localRotation == 0 ? 0.0f : std::sin(r);
    // This object's own transform: scale, then turn, then move.
    WorldTransform own{c * localScale.x, -s * localScale.y, s * localScale.x, c * localScale.y,
                       localPosition.x,  localPosition.y,   localScale.z,     localPosition.z,
                       localScale,       localRotation};
    if (!parent) {
        world = own;
    } else {
        const WorldTransform& p = parent->Clean()->world;
        world.m00 = p.m00 * own.m00 + p.m01 * own.m10;
        world.m01 = p.m00 * own.m01 + p.m01 * own.m11;
        world.m10 = p.m10 * own.m00 + p.m11 * own.m10;
        world.m11 = p.m10 * own.m01 + p.m11 * own.m11;
        // For a parent at (10, 0), turned by 90 and scaled by 2, the rows are about (0, -2) and
        // (2, 0), so a child at local (3, 0) lands at (10, 6).
        world.tx = p.m00 * own.tx + p.m01 * own.ty + p.tx;
        world.ty = p.m10 * own.tx + p.m11 * own.ty + p.ty;
        world.sz = p.sz * own.sz;
        world.tz = p.sz * own.tz + p.tz;
        // Scale and rotation are kept as plain products and sums beside the matrix. Under a turned
        // child of an unevenly scaled parent the matrix also shears, which these two do not show.
        world.scale = {localScale.x * p.scale.x, localScale.y * p.scale.y,
                       localScale.z * p.scale.z};
        world.rotation = localRotation + p.rotation;
    }
    worldDirty = false;
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    const WorldTransform& w = Clean()->world;
    return {w.m00 * local.x + w.m01 * local.y + w.tx, w.m10 * local.x + w.m11 * local.y + w.ty,
            w.sz * local.z + w.tz};
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    // Through the kept world transform when it can be undone; a zero scale somewhere goes
    // the long way, where each zero axis maps to 0.
    const WorldTransform& w = Clean()->world;
    // The inverse of the 2x2 part. With rows (0, -2) and (2, 0) and a move of (10, 0), det is 4
    // and world (10, 6) comes back as (3, 0).
    float det = w.m00 * w.m11 - w.m01 * w.m10;
    if (det != 0 && w.sz != 0) {
        float dx = world.x - w.tx;
        float dy = world.y - w.ty;
        return {(w.m11 * dx - w.m01 * dy) / det, (w.m00 * dy - w.m10 * dx) / det,
                (world.z - w.tz) / w.sz};
    }
    // Undoes the steps of UpdateWorld in reverse, outermost ancestor first: move, then turn, then
    // scale.
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vector2 turned =
        Rotate({inParent.x - localPosition.x, inParent.y - localPosition.y}, -localRotation);
    return {SafeDivide(turned.x, localScale.x), SafeDivide(turned.y, localScale.y),
            SafeDivide(inParent.z - localPosition.z, localScale.z)};
}

Vector3 GameObject::Position() const {
    const WorldTransform& w = Clean()->world;
    return {w.tx, w.ty, w.tz};
}

void GameObject::SetPosition(Vector3 target) {
    localPosition = parent ? parent->InverseTransformPoint(target) : target;
    MarkMoved();
}

Vector3 GameObject::WorldScale() const {
    return Clean()->world.scale;
}

float GameObject::WorldRotation() const {
    return Clean()->world.rotation;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    // Counted once, here, so watchesOwner has to be set before the component is attached;
    // TellWatchers skips the whole list while the count is 0.
    if (c.watchesOwner)
        ++watchers;
    tree.OnComponentAttached(c);
    // A listener that comes after the visuals: those already on start being judged now.
    if (c.hearsVisibility)
        for (const auto& other : components)
            if (auto* visual = dynamic_cast<Visual*>(other.get()))
                visual->WakeIfOn();
}

void GameObject::TellWatchers() {
    if (watchers == 0)
        return;
    // By index: a watcher only marks itself, but stays safe if it adds a component.
    for (size_t i = 0; i < components.size(); ++i)
        if (Component& c = *components[i]; c.watchesOwner && !c.destroyed)
            c.OnEngineOwnerChanged();
}

bool GameObject::HearsVisibility() const {
    for (const auto& c : components)
        if (c->hearsVisibility)
            return true;
    return false;
}

} // namespace mk
