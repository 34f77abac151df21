#include "platform/Physics2D.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

// Grid limits: at most this many cells, and a collider spanning more than this many cells
// is met by every query instead of being listed in each.
constexpr int kMaxCells = 16384;
constexpr int kMaxCellsPerCollider = 64;

// Messages go to the trigger's own components that are running, by index: a handler may
// add a component.
template <typename Send>
void SendToObject(GameObject& object, Send send) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->IsActiveAndEnabled())
            send(*components[i]);
}

} // namespace

inline bool Physics2D::Live(const Component& c) {
    return c.enabled && c.created && !c.destroyed && c.owner->ActiveInHierarchy();
}

void Physics2D::Add(Collider2D& collider) {
    collider.proxy = {};
    collider.proxy.index = colliders.size();
    colliders.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    Collider2D::Proxy& p = collider.proxy;
    if (p.index >= colliders.size() || colliders[p.index] != &collider)
        return;
    colliders[p.index] = nullptr;
    ++holes;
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

Physics2D::CellRange Physics2D::CellsOf(const Rect& r) const {
    auto cell = [&](float v, float origin, int count) {
        float at = (v - origin) / cellSize;
        if (!(at > 0)) // also NaN
            return 0;
        return std::min(static_cast<int>(std::min(at, 1e9f)), count - 1);
    };
    return {cell(r.minX, gridMin.x, columns), cell(r.minY, gridMin.y, rows),
            cell(r.maxX, gridMin.x, columns), cell(r.maxY, gridMin.y, rows)};
}

bool Physics2D::Oversized(const CellRange& r) const {
    return (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCellsPerCollider;
}

std::vector<Collider2D*>& Physics2D::Cell(int x, int y) {
    return cells[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)];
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
    if (p.oversized) {
        oversized.push_back(&c);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            Cell(x, y).push_back(&c);
}

void Physics2D::Unlist(Collider2D& c) {
    Collider2D::Proxy& p = c.proxy;
    p.listed = false;
    auto drop = [&](std::vector<Collider2D*>& list) {
        auto it = std::find(list.begin(), list.end(), &c);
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
            drop(Cell(x, y));
}

void Physics2D::RefreshOne(Collider2D& c) {
    Collider2D::Proxy& p = c.proxy;
    bool circle = c.GetShape() == Collider2D::Shape::Circle;
    Vector2 size = circle ? Vector2{static_cast<CircleCollider2D&>(c).radius, 0}
                          : static_cast<BoxCollider2D&>(c).size;
    unsigned move = c.Owner().MoveCount();
    if (!p.fresh || move != p.seenMove || !(size == p.seenSize) || !(c.offset == p.seenOffset)) {
        p.fresh = true;
        p.seenMove = move;
        p.seenSize = size;
        p.seenOffset = c.offset;
        p.bounds = c.WorldBounds();
        if (circle) {
            auto& round = static_cast<CircleCollider2D&>(c);
            p.center = round.WorldCenter();
            p.radius = round.WorldRadius();
        }
        if (p.listed) {
            CellRange r = CellsOf(p.bounds);
            if (r.x0 != p.x0 || r.y0 != p.y0 || r.x1 != p.x1 || r.y1 != p.y1)
                Unlist(c);
        }
    }
    if (!p.listed && gridBuilt)
        List(c);
    const Rect& b = p.bounds;
    if (b.minX < gridArea.minX || b.minY < gridArea.minY || b.maxX > gridArea.maxX ||
        b.maxY > gridArea.maxY)
        ++outside;
}

void Physics2D::Refresh() {
    if (holes > 0)
        CompactColliders();
    liveTriggers.clear();
    outside = 0;
    size_t live = 0;
    for (Collider2D* c : colliders) {
        if (!Live(*c)) {
            if (c->proxy.listed)
                Unlist(*c);
            continue;
        }
        ++live;
        RefreshOne(*c);
        if (c->isTrigger)
            liveTriggers.push_back(c);
    }
    // A grid the colliders have outgrown is laid out again around where they are now.
    if (!gridBuilt || outside > live / 8 + 4)
        Rebuild();
}

void Physics2D::Rebuild() {
    gridBuilt = false;
    for (auto& cell : cells)
        cell.clear();
    oversized.clear();
    Rect extent{0, 0, 0, 0};
    bool any = false;
    double sizes = 0;
    size_t live = 0;
    for (Collider2D* c : colliders) {
        c->proxy.listed = false;
        if (!Live(*c))
            continue;
        RefreshOne(*c); // grid not built: works out bounds only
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
    cellSize = std::clamp(typical * 2, 32.0f, 1024.0f);
    if (!std::isfinite(width) || !std::isfinite(height)) {
        width = height = 1;
        gridArea = {-1, -1, 1, 1};
    }
    while ((width / cellSize + 1) * (height / cellSize + 1) > kMaxCells)
        cellSize *= 2;
    gridMin = {gridArea.minX, gridArea.minY};
    columns = static_cast<int>(width / cellSize) + 1;
    rows = static_cast<int>(height / cellSize) + 1;
    size_t cellCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    if (cells.size() < cellCount)
        cells.resize(cellCount);
    gridBuilt = true;
    for (Collider2D* c : colliders)
        if (Live(*c))
            List(*c);
}

template <typename Visit>
void Physics2D::ForEachNear(const Rect& area, Visit visit) {
    ++stamp;
    auto consider = [&](Collider2D* other) {
        if (other->proxy.seenStamp == stamp)
            return;
        other->proxy.seenStamp = stamp;
        visit(*other);
    };
    CellRange r = CellsOf(area);
    if (Oversized(r)) {
        for (Collider2D* c : colliders)
            if (c && c->proxy.listed)
                consider(c);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            for (Collider2D* c : Cell(x, y))
                consider(c);
    for (Collider2D* c : oversized)
        consider(c);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) const {
    // The grid is this object's cache: bringing it up to date changes nothing a caller sees.
    return const_cast<Physics2D*>(this)->Overlap(center, radius);
}

std::vector<Collider2D*> Physics2D::Overlap(Vector2 center, float radius) {
    Refresh();
    std::vector<Collider2D*> hits;
    Rect query = Rect::FromCenter(center, {radius, radius});
    ForEachNear(query, [&](Collider2D& c) {
        if (c.proxy.bounds.Overlaps(query) && c.OverlapsCircle(center, radius))
            hits.push_back(&c);
    });
    std::sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->CreationSeq() < b->CreationSeq();
    });
    return hits;
}

bool Physics2D::Touch(const Collider2D& a, const Collider2D& b) {
    const Collider2D::Proxy& pa = a.proxy;
    const Collider2D::Proxy& pb = b.proxy;
    if (!pa.bounds.Overlaps(pb.bounds))
        return false;
    bool ca = a.GetShape() == Collider2D::Shape::Circle;
    bool cb = b.GetShape() == Collider2D::Shape::Circle;
    if (ca && cb) {
        float reach = pa.radius + pb.radius;
        return (pa.center - pb.center).SqrLength() <= reach * reach;
    }
    if (!ca && !cb)
        return true; // two boxes: their bounds are their shapes
    const Collider2D::Proxy& circle = ca ? pa : pb;
    const Rect& box = ca ? pb.bounds : pa.bounds;
    float dx = circle.center.x - std::clamp(circle.center.x, box.minX, box.maxX);
    float dy = circle.center.y - std::clamp(circle.center.y, box.minY, box.maxY);
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

void Physics2D::FindContacts(Collider2D& trigger) {
    trigger.nextContacts.clear();
    trigger.proxy.foundStamp = step;
    ForEachNear(trigger.proxy.bounds, [&](Collider2D& other) {
        if (&other != &trigger && Touch(trigger, other))
            trigger.nextContacts.push_back({other.CreationSeq(), &other});
    });
}

void Physics2D::TriggerStep() {
    ++step;
    Refresh();
    for (Collider2D* t : liveTriggers)
        FindContacts(*t);
    // By index and in creation order: a handler may create colliders (they join next step).
    size_t count = colliders.size();
    for (size_t i = 0; i < count && i < colliders.size(); ++i) {
        Collider2D* c = colliders[i];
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
}

void Physics2D::Dispatch(Collider2D& trigger) {
    // The two lists trade places so no step allocates: contacts becomes this step's set and
    // nextContacts keeps the last one until the exits are sent. Colliders leave these lists
    // only when destroyed, at the end of a frame, never during a trigger step.
    std::sort(trigger.nextContacts.begin(), trigger.nextContacts.end());
    trigger.contacts.swap(trigger.nextContacts);
    const std::vector<Collider2D::Contact>& now = trigger.contacts;
    const std::vector<Collider2D::Contact>& before = trigger.nextContacts;
    // Who is touched by whom changes only where the sets differ.
    for (const Collider2D::Contact& old : before)
        if (!std::binary_search(now.begin(), now.end(), old))
            std::erase(old.collider->touchedBy, &trigger);
    for (const Collider2D::Contact& contact : now)
        if (!std::binary_search(before.begin(), before.end(), contact))
            contact.collider->touchedBy.push_back(&trigger);

    GameObject& owner = trigger.Owner();
    for (const Collider2D::Contact& old : before)
        if (!std::binary_search(now.begin(), now.end(), old))
            SendToObject(owner, [&](Component& c) { c.OnTriggerExit(*old.collider); });
    for (const Collider2D::Contact& contact : now) {
        Collider2D* other = contact.collider;
        if (!trigger.IsActiveAndEnabled())
            return;
        if (!other->IsActiveAndEnabled())
            continue; // switched off by an earlier handler; its exit comes next step
        if (!std::binary_search(before.begin(), before.end(), contact))
            SendToObject(owner, [&](Component& c) { c.OnTriggerEnter(*other); });
        SendToObject(owner, [&](Component& c) { c.OnTriggerStay(*other); });
    }
}

} // namespace mk
