#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

// Grid limits: at most this many cells, and a collider spanning more than this many cells
// is met by every query instead of being listed in each.
constexpr int kMaxCells = 16384;
constexpr int kMaxCellsPerCollider = 64;
static_assert(kMaxCells <= 32767, "cell columns and rows are kept in 16 bits");

} // namespace

inline bool Physics2D::Live(const Component& c) {
    return c.enabled && c.created && !c.destroyed && c.owner->ActiveInHierarchy();
}

// Messages go to the trigger's own components that are running and hear them, by index:
// a handler may add a component.
template <typename Send>
void Physics2D::SendToObject(GameObject& object, Send send) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.hearsTriggers && Live(c))
            send(c);
    }
}

Physics2D::Entry Physics2D::EntryOf(Collider2D& c) {
    const Collider2D::Proxy& p = c.proxy;
    return {p.bounds,
            p.center,
            p.radius,
            p.layer,
            static_cast<int16_t>(p.x0),
            static_cast<int16_t>(p.y0),
            c.GetShape() == Collider2D::Shape::Circle,
            c.CreationSeq(),
            &c};
}

int Physics2D::LayerOf(const std::string& tag) const {
    for (size_t i = 0; i < layerTags.size(); ++i)
        if (layerTags[i] == tag)
            return static_cast<int>(i) + 1;
    return 0;
}

void Physics2D::Filter(Collider2D& collider) {
    collider.meetLayers.clear();
    for (const std::string& tag : collider.meets) {
        int layer = LayerOf(tag);
        if (layer == 0) {
            // A new layer: every collider's layer is looked at again and the grid laid out
            // with room for it at the next refresh.
            layerTags.push_back(tag);
            layer = static_cast<int>(layerTags.size());
            allLayers.push_back(layer);
            ++layerVersion;
            gridBuilt = false;
        }
        collider.meetLayers.push_back(layer);
    }
    std::sort(collider.meetLayers.begin(), collider.meetLayers.end());
    collider.meetLayers.erase(std::unique(collider.meetLayers.begin(), collider.meetLayers.end()),
                              collider.meetLayers.end());
}

std::span<const int> Physics2D::LayersMet(const Collider2D& trigger) const {
    if (trigger.meets.empty())
        return allLayers;
    return trigger.meetLayers;
}

bool Physics2D::Finite(Collider2D& c) {
    Collider2D::Proxy& p = c.proxy;
    const Rect& b = p.bounds;
    bool finite = std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) &&
                  std::isfinite(b.maxY) && std::isfinite(p.center.x) && std::isfinite(p.center.y) &&
                  std::isfinite(p.radius);
    if (!finite && !p.refused)
        Log::Error("A collider on " + c.Owner().Path() +
                   " has a size or place that is not a finite number; it is left out until "
                   "it has one");
    p.refused = !finite;
    return finite;
}

void Physics2D::Add(Collider2D& collider) {
    collider.proxy = {};
    collider.proxy.index = colliders.size();
    colliders.push_back(&collider);
}

void Physics2D::Wake(Collider2D& collider) {
    collider.proxy.ownerDirty = true;
    if (collider.proxy.awake)
        return;
    collider.proxy.awake = true;
    awake.Join(collider);
}

void Physics2D::Remove(Collider2D& collider) {
    Collider2D::Proxy& p = collider.proxy;
    if (p.awake) {
        p.awake = false;
        awake.Leave(collider);
    }
    if (p.index >= colliders.size() || colliders[p.index] != &collider)
        return;
    colliders[p.index] = nullptr;
    ++holes;
    if (p.holding) {
        p.holding = false;
        std::erase(holding, &collider);
    }
    if (dispatching)
        std::replace(dispatchList.begin(), dispatchList.end(), &collider,
                     static_cast<Collider2D*>(nullptr));
    if (p.listed)
        Unlist(collider);
    ClearContacts(collider);
    // The triggers that touched it hear its exit, in their creation order. A nested removal
    // (a handler destroying at once) takes its own list.
    std::vector<Collider2D*> local;
    std::vector<Collider2D*>& touched = removing ? local : removeScratch;
    bool outer = !removing;
    removing = true;
    touched.assign(collider.touchedBy.begin(), collider.touchedBy.end());
    collider.touchedBy.clear();
    std::sort(touched.begin(), touched.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->CreationSeq() < b->CreationSeq();
    });
    Collider2D::Contact key{collider.CreationSeq(), &collider};
    for (Collider2D* trigger : touched) {
        auto& list = trigger->contacts;
        auto it = std::lower_bound(list.begin(), list.end(), key);
        if (it == list.end() || it->collider != &collider)
            continue;
        list.erase(it);
        if (trigger->IsActiveAndEnabled())
            SendToObject(trigger->Owner(), [&](Component& c) { c.OnTriggerExit(collider); });
    }
    touched.clear();
    if (outer)
        removing = false;
}

void Physics2D::ClearContacts(Collider2D& trigger) {
    for (const Collider2D::Contact& c : trigger.contacts)
        std::erase(c.collider->touchedBy, &trigger);
    trigger.contacts.clear();
    trigger.nextContacts.clear();
}

void Physics2D::CompactColliders() {
    std::erase(colliders, nullptr);
    for (size_t i = 0; i < colliders.size(); ++i)
        colliders[i]->proxy.index = i;
    holes = 0;
}

int Physics2D::CellX(float x) const {
    float at = (x - gridMin.x) / cellSize;
    if (!(at > 0)) // also NaN
        return 0;
    return std::min(static_cast<int>(std::min(at, 1e9f)), columns - 1);
}

int Physics2D::CellY(float y) const {
    float at = (y - gridMin.y) / cellSize;
    if (!(at > 0))
        return 0;
    return std::min(static_cast<int>(std::min(at, 1e9f)), rows - 1);
}

Physics2D::CellRange Physics2D::CellsOf(const Rect& r) const {
    return {CellX(r.minX), CellY(r.minY), CellX(r.maxX), CellY(r.maxY)};
}

bool Physics2D::Oversized(const CellRange& r) const {
    return (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCellsPerCollider;
}

std::vector<Physics2D::Entry>& Physics2D::Cell(int layer, int x, int y) {
    return cells[static_cast<size_t>(layer) * cellCount +
                 static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)];
}

void Physics2D::List(Collider2D& c) {
    Collider2D::Proxy& p = c.proxy;
    CellRange r = CellsOf(p.bounds);
    p.listed = true;
    p.x0 = r.x0;
    p.y0 = r.y0;
    p.x1 = r.x1;
    p.y1 = r.y1;
    p.oversized = Oversized(r);
    Entry e = EntryOf(c);
    if (p.oversized) {
        oversized.push_back(e);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            Cell(p.layer, x, y).push_back(e);
}

void Physics2D::Unlist(Collider2D& c) {
    Collider2D::Proxy& p = c.proxy;
    p.listed = false;
    auto drop = [&](std::vector<Entry>& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Entry& e) { return e.collider == &c; });
        if (it == list.end())
            return;
        *it = list.back(); // order within a cell does not matter: contacts are sorted
        list.pop_back();
    };
    if (p.oversized) {
        drop(oversized);
        return;
    }
    for (int y = p.y0; y <= p.y1; ++y)
        for (int x = p.x0; x <= p.x1; ++x)
            drop(Cell(p.layer, x, y));
}

void Physics2D::Relist(Collider2D& c) {
    // Same cells, new shape: the entries are brought up to date where they are.
    Collider2D::Proxy& p = c.proxy;
    Entry e = EntryOf(c);
    auto update = [&](std::vector<Entry>& list) {
        for (Entry& listed : list)
            if (listed.collider == &c) {
                listed = e;
                return;
            }
    };
    if (p.oversized) {
        update(oversized);
        return;
    }
    for (int y = p.y0; y <= p.y1; ++y)
        for (int x = p.x0; x <= p.x1; ++x)
            update(Cell(p.layer, x, y));
}

bool Physics2D::RefreshOne(Collider2D& c) {
    Collider2D::Proxy& p = c.proxy;
    // The object is read only when it told the collider it changed (or the layers did).
    bool moved = false;
    if (p.ownerDirty || p.seenLayers != layerVersion) {
        p.ownerDirty = false;
        GameObject& owner = c.Owner();
        if (p.seenTag != owner.TagCount() || p.seenLayers != layerVersion) {
            p.seenTag = owner.TagCount();
            p.seenLayers = layerVersion;
            int layer = LayerOf(owner.Tag());
            if (layer != p.layer) {
                if (p.listed)
                    Unlist(c); // listed again below, in its new layer
                p.layer = layer;
            }
        }
        moved = owner.MoveCount() != p.seenMove;
    }
    bool circle = c.GetShape() == Collider2D::Shape::Circle;
    Vector2 size = circle ? Vector2{static_cast<CircleCollider2D&>(c).radius, 0}
                          : static_cast<BoxCollider2D&>(c).size;
    bool changed = !p.fresh || moved || !(size == p.seenSize) || !(c.offset == p.seenOffset);
    if (changed) {
        p.fresh = true;
        p.seenMove = c.Owner().MoveCount();
        p.seenSize = size;
        p.seenOffset = c.offset;
        p.bounds = c.WorldBounds();
        if (circle) {
            auto& round = static_cast<CircleCollider2D&>(c);
            p.center = round.WorldCenter();
            p.radius = round.WorldRadius();
        }
        if (!Finite(c)) {
            if (p.listed)
                Unlist(c);
            return false;
        }
        if (p.listed) {
            CellRange r = CellsOf(p.bounds);
            if (r.x0 != p.x0 || r.y0 != p.y0 || r.x1 != p.x1 || r.y1 != p.y1)
                Unlist(c);
            else
                Relist(c);
        }
    } else if (p.refused) {
        return false;
    }
    if (!p.listed && gridBuilt)
        List(c);
    p.outsideGrid = OutsideGrid(p.bounds);
    outside += p.outsideGrid ? 1 : 0;
    return true;
}

bool Physics2D::OutsideGrid(const Rect& b) const {
    return b.minX < gridArea.minX || b.minY < gridArea.minY || b.maxX > gridArea.maxX ||
           b.maxY > gridArea.maxY;
}

inline bool Physics2D::Unchanged(const Collider2D& c) const {
    const Collider2D::Proxy& p = c.proxy;
    if (p.ownerDirty || !p.listed || p.seenLayers != layerVersion || !(c.offset == p.seenOffset))
        return false;
    if (c.GetShape() == Collider2D::Shape::Circle)
        return static_cast<const CircleCollider2D&>(c).radius == p.seenSize.x;
    return static_cast<const BoxCollider2D&>(c).size == p.seenSize;
}

void Physics2D::Refresh() {
    if (holes > 0)
        CompactColliders();
    liveTriggers.clear();
    outside = 0;
    size_t live = 0;
    awake.ForEach([&](Component& component) {
        auto& c = static_cast<Collider2D&>(component);
        // Most colliders stand still: counted without a look at their object.
        if (Unchanged(c)) {
            ++live;
            outside += c.proxy.outsideGrid ? 1 : 0;
            if (c.isTrigger)
                liveTriggers.push_back(&c);
            return;
        }
        // One that was live at the last refresh and was not switched since is live still.
        if (c.proxy.ownerDirty && !Live(c)) {
            if (c.proxy.listed)
                Unlist(c);
            c.proxy.awake = false; // until it is switched on again
            awake.Leave(c);
            return;
        }
        if (!RefreshOne(c))
            return;
        ++live;
        if (c.isTrigger)
            liveTriggers.push_back(&c);
    });
    // A grid the colliders have outgrown is laid out again around where they are now.
    if (!gridBuilt || outside > live / 8 + 4)
        Rebuild();
}

void Physics2D::Rebuild() {
    gridBuilt = false;
    for (auto& cell : cells)
        cell.clear();
    oversized.clear();
    oversized.clear();
    Rect extent{0, 0, 0, 0};
    bool any = false;
    double sizes = 0;
    size_t live = 0;
    for (Collider2D* c : colliders) {
        c->proxy.listed = false;
        if (!Live(*c) || !RefreshOne(*c)) // grid not built: works out bounds only
            continue;
        const Rect& b = c->proxy.bounds;
        extent = any ? Rect{std::min(extent.minX, b.minX), std::min(extent.minY, b.minY),
                            std::max(extent.maxX, b.maxX), std::max(extent.maxY, b.maxY)}
                     : b;
        any = true;
        sizes += std::max(b.maxX - b.minX, b.maxY - b.minY);
        ++live;
    }
    // A margin so that walking past the edge of today's extent does not lay it out again;
    // cells about twice the typical collider, within the cell limit.
    float width = extent.maxX - extent.minX;
    float height = extent.maxY - extent.minY;
    float margin = std::max(std::max(width, height) * 0.25f, 64.0f);
    gridArea = {extent.minX - margin, extent.minY - margin, extent.maxX + margin,
                extent.maxY + margin};
    width += 2 * margin;
    height += 2 * margin;
    float typical = live > 0 ? static_cast<float>(sizes / static_cast<double>(live)) : 128;
    // The colliders here are finite, but their extent or sizes may still overflow a float:
    // such a grid is one cell (a NaN cell size once made the cell count 4.6e18).
    cellSize = std::isfinite(typical) ? std::clamp(typical * 2, 32.0f, 1024.0f) : 1024.0f;
    if (!std::isfinite(width) || !std::isfinite(height)) {
        width = height = 1;
        gridArea = {-1, -1, 1, 1};
    }
    while ((width / cellSize + 1) * (height / cellSize + 1) > kMaxCells)
        cellSize *= 2;
    if (!std::isfinite(cellSize)) {
        cellSize = 1024;
        width = height = 1;
        gridArea = {-1, -1, 1, 1};
    }
    gridMin = {gridArea.minX, gridArea.minY};
    columns = std::clamp(static_cast<int>(width / cellSize) + 1, 1, kMaxCells);
    rows = std::clamp(static_cast<int>(height / cellSize) + 1, 1, kMaxCells / columns);
    cellCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    const size_t wanted = cellCount * allLayers.size();
    if (cells.size() < wanted)
        cells.resize(wanted);
    // Room for a crowd in every cell up front, so walking into a new cell does not allocate.
    for (size_t i = 0; i < wanted; ++i)
        cells[i].reserve(16);
    gridBuilt = true;
    for (Collider2D* c : colliders)
        if (Live(*c) && !c->proxy.refused) {
            List(*c);
            c->proxy.outsideGrid = OutsideGrid(c->proxy.bounds);
        }
}

template <typename Visit>
void Physics2D::ForEachNear(const Rect& area, std::span<const int> layers, Visit visit) {
    auto inLayers = [&](int layer) {
        return std::find(layers.begin(), layers.end(), layer) != layers.end();
    };
    CellRange r = CellsOf(area);
    if (Oversized(r)) {
        for (Collider2D* c : colliders)
            if (c && c->proxy.listed && inLayers(c->proxy.layer) &&
                c->proxy.bounds.Overlaps(area)) {
                Entry e = EntryOf(*c);
                visit(e);
            }
        return;
    }
    // A collider listed in several of these cells is met in only one: the lowest cell that it
    // and the area share.
    for (int layer : layers)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                for (const Entry& e : Cell(layer, x, y)) {
                    if (!e.bounds.Overlaps(area))
                        continue;
                    // Also listed in the cell to the left (or below), which this walk met first.
                    if ((x != r.x0 && e.firstColumn < x) || (y != r.y0 && e.firstRow < y))
                        continue;
                    visit(e);
                }
    for (const Entry& e : oversized)
        if (inLayers(e.layer) && e.bounds.Overlaps(area))
            visit(e);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) const {
    // The grid is this object's cache: bringing it up to date changes nothing a caller sees.
    return const_cast<Physics2D*>(this)->Overlap(center, radius);
}

std::vector<Collider2D*> Physics2D::Overlap(Vector2 center, float radius) {
    Refresh();
    std::vector<Collider2D*> hits;
    Rect query = Rect::FromCenter(center, {radius, radius});
    ForEachNear(query, allLayers, [&](const Entry& e) {
        if (e.collider->OverlapsCircle(center, radius))
            hits.push_back(e.collider);
    });
    std::sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->CreationSeq() < b->CreationSeq();
    });
    return hits;
}

bool Physics2D::Touch(const Entry& a, const Entry& b) {
    // The bounds overlap already.
    if (a.circle && b.circle) {
        float reach = a.radius + b.radius;
        return (a.center - b.center).SqrLength() <= reach * reach;
    }
    if (!a.circle && !b.circle)
        return true; // two boxes: their bounds are their shapes
    const Entry& circle = a.circle ? a : b;
    const Rect& box = a.circle ? b.bounds : a.bounds;
    float dx = circle.center.x - std::clamp(circle.center.x, box.minX, box.maxX);
    float dy = circle.center.y - std::clamp(circle.center.y, box.minY, box.maxY);
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

void Physics2D::FindContacts(Collider2D& trigger) {
    trigger.nextContacts.clear();
    if (trigger.nextContacts.capacity() == 0) { // room for a crowd at once, not by doubling
        trigger.nextContacts.reserve(8);
        trigger.contacts.reserve(8);
    }
    trigger.proxy.foundStamp = step;
    Entry self = EntryOf(trigger);
    ForEachNear(self.bounds, LayersMet(trigger), [&](const Entry& other) {
        if (other.collider != &trigger && Touch(self, other))
            trigger.nextContacts.push_back({other.seq, other.collider});
    });
}

void Physics2D::TriggerStep() {
    ++step;
    Refresh();
    for (Collider2D* t : liveTriggers)
        FindContacts(*t);
    // Only the triggers that are on, or that touched something at the last step, have
    // anything to say. They go in the order of the collider list: a handler may create
    // colliders (they join next step), switch triggers off or on, or destroy one at once.
    auto listOrder = [](const Collider2D* a, const Collider2D* b) {
        return a->proxy.index < b->proxy.index;
    };
    std::sort(liveTriggers.begin(), liveTriggers.end(), listOrder);
    dispatchList.clear();
    std::set_union(liveTriggers.begin(), liveTriggers.end(), holding.begin(), holding.end(),
                   std::back_inserter(dispatchList), listOrder);
    dispatching = true;
    for (size_t i = 0; i < dispatchList.size(); ++i) {
        Collider2D* c = dispatchList[i];
        if (!c || !c->isTrigger)
            continue;
        if (!Live(*c)) {
            // A trigger that is off reports nothing; it starts afresh when it is back.
            if (!c->contacts.empty() || !c->nextContacts.empty())
                ClearContacts(*c);
            continue;
        }
        if (c->proxy.foundStamp != step)
            c->nextContacts.clear(); // switched on by a handler: it meets nothing this step
        Dispatch(*c);
    }
    dispatching = false;
    for (Collider2D* c : holding)
        c->proxy.holding = false;
    holding.clear();
    for (Collider2D* c : dispatchList)
        if (c && c->isTrigger && !c->contacts.empty()) {
            c->proxy.holding = true;
            holding.push_back(c);
        }
}

void Physics2D::Dispatch(Collider2D& trigger) {
    // The two lists trade places so no step allocates: contacts becomes this step's set and
    // nextContacts keeps the last one until the exits are sent. Colliders leave these lists
    // only when destroyed, at the end of a frame, never during a trigger step. Both are
    // sorted, so one walk in step finds what is new and what is gone.
    std::sort(trigger.nextContacts.begin(), trigger.nextContacts.end());
    trigger.contacts.swap(trigger.nextContacts);
    const std::vector<Collider2D::Contact>& now = trigger.contacts;
    const std::vector<Collider2D::Contact>& before = trigger.nextContacts;
    // Calls gone(old) for each contact of `before` missing from `now`.
    auto forEachGone = [&](auto gone) {
        size_t j = 0;
        for (const Collider2D::Contact& old : before) {
            while (j < now.size() && now[j].seq < old.seq)
                ++j;
            if (j == now.size() || now[j].seq != old.seq)
                gone(old);
        }
    };
    // Who is touched by whom changes only where the sets differ.
    forEachGone(
        [&](const Collider2D::Contact& old) { std::erase(old.collider->touchedBy, &trigger); });
    {
        size_t j = 0;
        for (const Collider2D::Contact& contact : now) {
            while (j < before.size() && before[j].seq < contact.seq)
                ++j;
            if (j == before.size() || before[j].seq != contact.seq) {
                std::vector<Collider2D*>& by = contact.collider->touchedBy;
                if (by.capacity() == 0)
                    by.reserve(4);
                by.push_back(&trigger);
            }
        }
    }

    GameObject& owner = trigger.Owner();
    forEachGone([&](const Collider2D::Contact& old) {
        SendToObject(owner, [&](Component& c) { c.OnTriggerExit(*old.collider); });
    });
    size_t j = 0;
    for (const Collider2D::Contact& contact : now) {
        Collider2D* other = contact.collider;
        if (!Live(trigger))
            return;
        while (j < before.size() && before[j].seq < contact.seq)
            ++j;
        if (!Live(*other))
            continue; // switched off by an earlier handler; its exit comes next step
        if (j == before.size() || before[j].seq != contact.seq)
            SendToObject(owner, [&](Component& c) { c.OnTriggerEnter(*other); });
        SendToObject(owner, [&](Component& c) { c.OnTriggerStay(*other); });
    }
}

} // namespace mk
