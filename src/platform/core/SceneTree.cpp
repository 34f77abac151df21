#include "platform/core/SceneTree.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace mk {

SceneTree::SceneTree(Engine& engine) : engine(engine) {}

SceneTree::~SceneTree() {
    DestroyEverything();
}

GameObject* SceneTree::CreateObject(std::string_view name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::string(name), nextSeq++);
    GameObject* object = owned.get();
    object->treeIndex = objects.size();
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
    componentDestroyQueue.emplace_back(component);
}

void SceneTree::BeginBatch() {
    ++batchDepth;
}

void SceneTree::EndBatch() {
    if (--batchDepth > 0)
        return;
    std::vector<Component*> created;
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
        if (c->IsActiveAndEnabled() && !c->enableHookRan) {
            c->enableHookRan = true;
            SyncRunning(*c);
            c->OnEnable();
        }
    }
}

void SceneTree::OnComponentAttached(Component& c) {
    c.creationSeq = nextSeq++;
    ++structureRevision;
    c.treeIndex = components.size();
    components.push_back(&c);
    if (c.owner->activeInHierarchy)
        QueueStart(c);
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
        SyncRunning(c);
        c.OnEnable();
    }
}

void SceneTree::SyncRunning(Component& c) {
    c.OnEngineSwitched(c.enableHookRan && !c.destroyed);
    bool run = c.started && c.enableHookRan && !c.destroyed;
    if (run == c.running)
        return;
    c.running = run;
    auto sync = [&](FrameHooks hook, HookList& list) {
        if (!c.Uses(hook))
            return;
        if (run)
            list.Join(c);
        else
            list.Leave(c);
    };
    sync(FrameHooks::Update, updates);
    sync(FrameHooks::FixedStep, fixedSteps);
    sync(FrameHooks::LateUpdate, lateUpdates);
}

void SceneTree::QueueStart(Component& c) {
    if (c.started || c.destroyed || c.startQueued)
        return;
    c.startQueued = true;
    pendingStart.push_back(&c);
}

void SceneTree::RunHook(FrameHooks hook) {
    switch (hook) {
    case FrameHooks::Update:
        updates.ForEach([](Component& c) { c.OnUpdate(); });
        break;
    case FrameHooks::FixedStep:
        fixedSteps.ForEach([](Component& c) { c.OnFixedStep(); });
        break;
    case FrameHooks::LateUpdate:
        lateUpdates.ForEach([](Component& c) { c.OnLateUpdate(); });
        break;
    default:
        break;
    }
}

size_t SceneTree::HookCount(FrameHooks hook) const {
    switch (hook) {
    case FrameHooks::Update:
        return updates.Size();
    case FrameHooks::FixedStep:
        return fixedSteps.Size();
    case FrameHooks::LateUpdate:
        return lateUpdates.Size();
    default:
        return 0;
    }
}

const std::vector<Component*>& SceneTree::AllComponents() const {
    if (componentHoles > 0)
        CompactComponents();
    return components;
}

namespace {
template <typename Slots>
auto SlotOf(Slots& slots, unsigned long long seq) {
    return std::lower_bound(slots.begin(), slots.end(), seq,
                            [](const auto& slot, unsigned long long v) { return slot.seq < v; });
}
} // namespace

void SceneTree::Untag(GameObject& object, const std::string& tag) {
    // In creation order: found by a search, and blanked, so that a scene unload does not
    // shift the list once per object; the blanks close once they are half of it.
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end())
        return;
    TagList& list = it->second;
    auto at = SlotOf(list.slots, object.creationSeq);
    if (at == list.slots.end() || at->object != &object)
        return;
    at->object = nullptr;
    if (++list.holes * 2 > list.slots.size()) {
        std::erase_if(list.slots, [](const TagSlot& t) { return t.object == nullptr; });
        list.holes = 0;
    }
}

void SceneTree::OnTagChanged(GameObject& object, const std::string& oldTag) {
    if (!oldTag.empty())
        Untag(object, oldTag);
    if (object.tag.empty())
        return;
    TagList& list = tagIndex[object.tag];
    auto at = SlotOf(list.slots, object.creationSeq);
    if (at != list.slots.end() && at->seq == object.creationSeq) { // its own blank
        at->object = &object;
        --list.holes;
        return;
    }
    list.slots.insert(at, TagSlot{object.creationSeq, &object});
}

std::vector<GameObject*> SceneTree::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    FindWithTag(tag, found);
    return found;
}

void SceneTree::FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end())
        return;
    for (const TagSlot& t : it->second.slots)
        if (t.object && t.object->activeInHierarchy)
            out.push_back(t.object);
}

GameObject* SceneTree::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects)
        if (o && !o->parent && o->name == rootName)
            return o->FindChild(rest);
    return nullptr;
}

std::vector<GameObject*> SceneTree::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects)
        if (o && !o->parent)
            roots.push_back(o.get());
    return roots;
}

void SceneTree::RunPendingStarts() {
    // Only components whose objects became active wait here, so a pool of inactive objects
    // costs nothing. The two buffers trade places, so a steady frame allocates nothing.
    startsDue.clear();
    startsDue.swap(pendingStart);
    for (Component* c : startsDue)
        c->startQueued = false;
    std::erase_if(startsDue, [](const Component* c) { return c->destroyed || c->started; });
    // By start order, ties in creation order.
    std::sort(startsDue.begin(), startsDue.end(), [](const Component* a, const Component* b) {
        int oa = a->StartOrder();
        int ob = b->StartOrder();
        return oa != ob ? oa < ob : a->creationSeq < b->creationSeq;
    });
    // Components created by these OnStart hooks land in pendingStart and start next frame.
    for (Component* c : startsDue) {
        if (c->destroyed || c->started)
            continue;
        if (!c->owner->activeInHierarchy)
            continue; // deactivated before its turn: listed again when it is activated
        if (!c->created) {
            QueueStart(*c); // its creation batch is still open
            continue;
        }
        c->started = true;
        SyncRunning(*c);
        c->OnStart();
    }
    startsDue.clear();
}

void SceneTree::FlushDestroys() {
    // Hooks run by a destruction may queue more; they go in this same flush.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        flushBuffer.clear();
        flushBuffer.swap(destroyQueue);
        for (const Ref<GameObject>& ref : flushBuffer)
            if (GameObject* o = ref.Get(); o && !o->dead)
                DestroyNow(*o);
        componentFlushBuffer.clear();
        componentFlushBuffer.swap(componentDestroyQueue);
        for (const Ref<Component>& ref : componentFlushBuffer)
            if (Component* c = ref.Get(); c && !c->destroyed) {
                TearDown(*c);
                lostComponents.push_back(c->owner);
                needsCompact = true;
            }
        Compact();
    }
    flushBuffer.clear();
    componentFlushBuffer.clear();
}

void SceneTree::DestroyAllExceptKept() {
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
    for (size_t i = 0; i < object.components.size(); ++i)
        if (!object.components[i]->destroyed)
            TearDown(*object.components[i]);
    if (object.parent) {
        auto& siblings = object.parent->children;
        // Searched from the back: a parent's children are torn down last first.
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &object).base() - 1);
        object.parent = nullptr;
    }
    if (!object.tag.empty())
        Untag(object, object.tag);
    object.destroyPending = true;
    object.dead = true;
    deadObjects.push_back(&object);
    object.activeInHierarchy = false;
    object.keptAcrossLoads = false;
    needsCompact = true;
}

void SceneTree::TearDown(Component& c) {
    ++structureRevision;
    // Routines die first, so none can ever resume into a destroyed component.
    c.StopAllRoutines();
    if (c.enableHookRan) {
        c.enableHookRan = false;
        SyncRunning(c);
        c.OnDisable();
    }
    if (c.created) {
        c.OnDestroy();
        c.OnEngineDetach();
    }
    c.destroyed = true;
    SyncRunning(c);
    components[c.treeIndex] = nullptr;
    ++componentHoles;
}

void SceneTree::Compact() {
    // In proportion to what went: the start list holds only components due to start, the
    // batch list only the open build's, and the other lists close their blanks in one pass
    // once the blanks are half of them.
    if (!needsCompact)
        return;
    needsCompact = false;
    auto gone = [](const Component* c) { return c->destroyed; };
    std::erase_if(pendingStart, gone);
    std::erase_if(batchCreated, gone);
    for (GameObject* o : lostComponents)
        if (!o->dead)
            std::erase_if(o->components,
                          [](const std::unique_ptr<Component>& c) { return c->destroyed; });
    lostComponents.clear();
    DeleteDead();
    if (componentHoles * 2 > components.size())
        CompactComponents();
}

void SceneTree::DeleteDead() {
    for (GameObject* o : deadObjects) {
        objects[o->treeIndex].reset();
        ++objectHoles;
    }
    deadObjects.clear();
    if (objectHoles * 2 > objects.size())
        CompactObjects();
}

void SceneTree::CompactObjects() {
    std::erase(objects, nullptr);
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->treeIndex = i;
    objectHoles = 0;
}

void SceneTree::CompactComponents() const {
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->treeIndex = i;
    componentHoles = 0;
}

} // namespace mk
