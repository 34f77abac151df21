/*
 * Owns the game objects and takes their components through creation, enabling, a delayed start and
 * destruction. Objects and components draw numbers from one counter, and lists kept in that order
 * make lookups and hooks run in creation order. Destruction has two stages: Destroy only queues,
 * then FlushDestroys runs the hooks and Compact frees the memory. Pointers held in the tree's
 * lists therefore stay valid while hooks run. Each BeginBatch needs its EndBatch, or new
 * components never get their creation hooks.
 */
#include "platform/SceneTree.h"

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace mk {

SceneTree::SceneTree(Engine& engine) : engine(engine) {}

SceneTree::~SceneTree() {
    // Run here so that hooks still find the tree's members alive; objects kept across loads go
    // too.
    DestroyEverything();
}

GameObject* SceneTree::CreateObject(std::string_view name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::string(name), nextSeq++);
    GameObject* object = owned.get();
    // The tree owns the object and callers only borrow the pointer. Appending keeps `objects` in
    // creation order, which Find and Roots rely on.
    objects.push_back(std::move(owned));
    if (parent)
        object->SetParent(parent, KeepWorld::No);
    return object;
}

void SceneTree::Destroy(GameObject* object) {
    if (!object || object->destroyPending)
        return;
    object->destroyPending = true;
    destroyQueue.emplace_back(object);
}

void SceneTree::Destroy(Component* component) {
    if (!component)
        return;
    // The same component may be queued twice; FlushDestroys skips it once it is destroyed.
    componentDestroyQueue.emplace_back(component);
}

void SceneTree::BeginBatch() {
    ++batchDepth;
}

void SceneTree::EndBatch() {
    // Batches nest: closing an inner one takes the depth from 2 to 1 and returns, so only the
    // outermost runs the hooks.
    if (--batchDepth > 0)
        return;
    std::vector<Component*> created;
    // Emptied before any hook runs. The depth is 0 by now, so a component attached by a hook is
    // created at once instead of growing the list being walked.
    created.swap(batchCreated);
    // All OnCreate hooks of the batch first, then the OnEnable hooks: a controller that
    // registers in OnCreate is there for every OnEnable of the same build.
    for (Component* c : created) {
        if (c->destroyed)
            continue;
        c->created = true;
        c->OnEngineAttach();
        c->OnCreate();
    }
    for (Component* c : created) {
        // The flag stops a second OnEnable when an earlier hook has already caused the first.
        if (c->IsActiveAndEnabled() && !c->enableHookRan) {
            c->enableHookRan = true;
            c->OnEnable();
        }
    }
}

void SceneTree::OnComponentAttached(Component& c) {
    c.creationSeq = nextSeq++;
    components.push_back(&c);
    // Numbers only grow, so appending keeps this list in creation order, as RunPendingStarts
    // expects.
    pendingStart.push_back(&c);
    if (batchDepth > 0) {
        batchCreated.push_back(&c);
        return;
    }
    CreateComponent(c);
}

void SceneTree::CreateComponent(Component& c) {
    c.created = true;
    c.OnEngineAttach();
    c.OnCreate();
    if (c.IsActiveAndEnabled() && !c.enableHookRan) {
        c.enableHookRan = true;
        c.OnEnable();
    }
}

// Expects object.tag to hold the new tag already. Objects with an empty tag are not indexed.
void SceneTree::OnTagChanged(GameObject& object, const std::string& oldTag) {
    if (!oldTag.empty()) {
        auto it = tagIndex.find(oldTag);
        if (it != tagIndex.end())
            std::erase(it->second, &object);
    }
    if (object.tag.empty())
        return;
    auto& list = tagIndex[object.tag];
    // Placed by creation number, not by when the tag was set: with 3 and 9 listed, object 5 goes
    // between them.
    auto at = std::lower_bound(
        list.begin(), list.end(), &object,
        [](const GameObject* a, const GameObject* b) { return a->creationSeq < b->creationSeq; });
    list.insert(at, &object);
}

std::vector<GameObject*> SceneTree::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end())
        return found;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy)
            found.push_back(o);
    return found;
}

// "/A/B/C" looks for a root named A and hands "B/C" to its FindChild. The oldest root of that name
// decides the result, even if a younger namesake has the child. Inactive roots count as well.
GameObject* SceneTree::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects)
        if (!o->parent && o->name == rootName)
            return o->FindChild(rest);
    return nullptr;
}

// Returns a separate list, so callers can destroy roots while walking it.
std::vector<GameObject*> SceneTree::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects)
        if (!o->parent)
            roots.push_back(o.get());
    return roots;
}

void SceneTree::RunPendingStarts() {
    // The list is in creation order. Pooled objects can keep thousands of components waiting
    // for their first activation, so only the ones that can start now are sorted.
    std::vector<Component*> due;
    due.swap(pendingStart);
    auto canStart = [](const Component* c) { return c->created && c->owner->activeInHierarchy; };
    std::vector<Component*> waiting;
    std::vector<Component*> ready;
    for (Component* c : due) {
        if (c->destroyed || c->started)
            continue;
        (canStart(c) ? ready : waiting).push_back(c);
    }
    // Stable, so components with equal StartOrder keep their creation order.
    std::stable_sort(ready.begin(), ready.end(), [](const Component* a, const Component* b) {
        return a->StartOrder() < b->StartOrder();
    });
    // Components created by these OnStart hooks land in pendingStart and start next frame.
    bool outOfOrder = false;
    for (Component* c : ready) {
        if (c->destroyed || c->started)
            continue;
        if (!canStart(c)) { // deactivated by an OnStart just before
            // `ready` runs in StartOrder, so a late return can break the creation order of
            // `waiting`: adding number 7 behind number 12 sets the flag, and the list is sorted
            // again below.
            outOfOrder =
                outOfOrder || (!waiting.empty() && waiting.back()->creationSeq > c->creationSeq);
            waiting.push_back(c);
            continue;
        }
        c->started = true;
        c->OnStart();
    }
    // Nothing to merge: pendingStart already holds just the components added by the hooks.
    if (waiting.empty())
        return;
    if (outOfOrder)
        std::sort(waiting.begin(), waiting.end(), [](const Component* a, const Component* b) {
            return a->creationSeq < b->creationSeq;
        });
    // The ones still waiting are older than any created just now.
    waiting.insert(waiting.end(), pendingStart.begin(), pendingStart.end());
    pendingStart.swap(waiting);
}

void SceneTree::FlushDestroys() {
    // Hooks run by a destruction may queue more; they go in this same flush.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Ref<GameObject>> objectsDue;
        // Swapped out so that a hook calling Destroy adds to a fresh queue, not to the one being
        // walked. An entry may be dead when its turn comes, such as a child queued after its
        // parent.
        objectsDue.swap(destroyQueue);
        for (const Ref<GameObject>& ref : objectsDue)
            if (GameObject* o = ref.Get(); o && !o->dead)
                DestroyNow(*o);
        std::vector<Ref<Component>> componentsDue;
        componentsDue.swap(componentDestroyQueue);
        for (const Ref<Component>& ref : componentsDue)
            if (Component* c = ref.Get(); c && !c->destroyed) {
                TearDown(*c);
                needsCompact = true;
            }
        Compact();
    }
}

void SceneTree::DestroyAllExceptKept() {
    // Only the root's own flag is asked: a kept child goes down with a root that is not kept.
    for (GameObject* root : Roots())
        if (!root->keptAcrossLoads)
            DestroyNow(*root);
    Compact();
}

void SceneTree::DestroyEverything() {
    for (GameObject* root : Roots())
        DestroyNow(*root);
    Compact();
}

void SceneTree::DestroyNow(GameObject& object) {
    // Children first, so a parent's OnDestroy still finds a consistent object.
    while (!object.children.empty())
        DestroyNow(*object.children.back());
    // Walked by index with the size read each time, since a hook may add a component.
    for (size_t i = 0; i < object.components.size(); ++i)
        if (!object.components[i]->destroyed)
            TearDown(*object.components[i]);
    if (object.parent) {
        auto& siblings = object.parent->children;
        // Searched from the back: a parent's children are torn down last first.
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &object).base() - 1);
        object.parent = nullptr;
    }
    // Leaves the index now, so no tag list holds a pointer to the object after Compact frees it.
    if (!object.tag.empty()) {
        auto it = tagIndex.find(object.tag);
        if (it != tagIndex.end())
            std::erase(it->second, &object);
    }
    object.destroyPending = true;
    object.dead = true;
    object.activeInHierarchy = false;
    object.keptAcrossLoads = false;
    needsCompact = true;
}

void SceneTree::TearDown(Component& c) {
    // Routines die first, so none can ever resume into a destroyed component.
    c.StopAllRoutines();
    // Hooks are paired: OnDisable runs only if OnEnable did, and OnDestroy only after creation. A
    // component torn down inside an open batch gets neither.
    if (c.enableHookRan) {
        c.enableHookRan = false;
        c.OnDisable();
    }
    if (c.created) {
        c.OnDestroy();
        c.OnEngineDetach();
    }
    c.destroyed = true;
}

void SceneTree::Compact() {
    if (!needsCompact)
        return;
    needsCompact = false;
    auto gone = [](const Component* c) { return c->destroyed; };
    // The raw pointer lists must be cleared first, because the test reads the component itself;
    // the owning lists below then free it.
    std::erase_if(components, gone);
    std::erase_if(pendingStart, gone);
    std::erase_if(batchCreated, gone);
    for (const auto& o : objects)
        std::erase_if(o->components,
                      [](const std::unique_ptr<Component>& c) { return c->destroyed; });
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->dead; });
}

} // namespace mk
