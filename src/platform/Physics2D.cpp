#include "platform/Physics2D.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace mk {

namespace {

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

void Physics2D::Add(Collider2D& collider) {
    colliders.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    std::erase(colliders, &collider);
    collider.contacts.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* trigger = colliders[i];
        auto it =
            std::find_if(trigger->contacts.begin(), trigger->contacts.end(),
                         [&](const Collider2D::Contact& c) { return c.collider == &collider; });
        if (it == trigger->contacts.end())
            continue;
        trigger->contacts.erase(it);
        if (trigger->IsActiveAndEnabled())
            SendToObject(trigger->Owner(), [&](Component& c) { c.OnTriggerExit(collider); });
    }
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) const {
    std::vector<Collider2D*> hits;
    Rect query = Rect::FromCenter(center, {radius, radius});
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled() && c->WorldBounds().Overlaps(query) &&
            c->OverlapsCircle(center, radius))
            hits.push_back(c);
    return hits;
}

namespace {
// Grid limits: at most this many cells, and a collider spanning more than this many cells
// is tested against every trigger instead of being listed in each.
constexpr int kMaxCells = 16384;
constexpr int kMaxCellsPerCollider = 64;
} // namespace

Physics2D::CellRange Physics2D::CellsOf(const Rect& r) const {
    auto cell = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>((v - origin) / cellSize), 0, count - 1);
    };
    return {cell(r.minX, gridMin.x, columns), cell(r.minY, gridMin.y, rows),
            cell(r.maxX, gridMin.x, columns), cell(r.maxY, gridMin.y, rows)};
}

void Physics2D::BuildGrid() {
    proxies.clear();
    triggerProxies.clear();
    oversized.clear();
    Rect extent{0, 0, 0, 0};
    for (Collider2D* c : colliders) {
        if (!c->IsActiveAndEnabled())
            continue;
        Rect b = c->WorldBounds();
        if (proxies.empty())
            extent = b;
        extent = {std::min(extent.minX, b.minX), std::min(extent.minY, b.minY),
                  std::max(extent.maxX, b.maxX), std::max(extent.maxY, b.maxY)};
        if (c->isTrigger)
            triggerProxies.push_back(proxies.size());
        Proxy p{b, {}, 0, c->GetShape() == Collider2D::Shape::Circle, c};
        if (p.circle) {
            auto* circle = static_cast<CircleCollider2D*>(c);
            p.center = circle->WorldCenter();
            p.radius = circle->WorldRadius();
        }
        proxies.push_back(p);
    }
    // Cells of 256 units (about two board cells) unless the extent needs coarser ones.
    cellSize = 256;
    float width = extent.maxX - extent.minX + 1;
    float height = extent.maxY - extent.minY + 1;
    while ((width / cellSize + 1) * (height / cellSize + 1) > kMaxCells)
        cellSize *= 2;
    gridMin = {extent.minX, extent.minY};
    columns = static_cast<int>(width / cellSize) + 1;
    rows = static_cast<int>(height / cellSize) + 1;
    size_t cellCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    if (cells.size() < cellCount)
        cells.resize(cellCount);
    for (size_t i = 0; i < cellCount; ++i)
        cells[i].clear();
    for (uint32_t i = 0; i < proxies.size(); ++i) {
        CellRange r = CellsOf(proxies[i].bounds);
        if ((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCellsPerCollider) {
            oversized.push_back(i);
            continue;
        }
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                cells[static_cast<size_t>(y) * static_cast<size_t>(columns) +
                      static_cast<size_t>(x)]
                    .push_back(i);
    }
    seenStamp.assign(proxies.size(), UINT32_MAX);
}

bool Physics2D::Touch(const Proxy& a, const Proxy& b) {
    if (!a.bounds.Overlaps(b.bounds))
        return false;
    if (a.circle && b.circle) {
        float reach = a.radius + b.radius;
        return (a.center - b.center).SqrLength() <= reach * reach;
    }
    if (!a.circle && !b.circle)
        return true; // two boxes: their bounds are their shapes
    const Proxy& circle = a.circle ? a : b;
    const Rect& box = a.circle ? b.bounds : a.bounds;
    float dx = circle.center.x - std::clamp(circle.center.x, box.minX, box.maxX);
    float dy = circle.center.y - std::clamp(circle.center.y, box.minY, box.maxY);
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

void Physics2D::FindContacts(size_t t) {
    const Proxy& trigger = proxies[t];
    auto consider = [&](uint32_t j) {
        if (j == t || seenStamp[j] == t)
            return;
        seenStamp[j] = static_cast<uint32_t>(t);
        const Proxy& other = proxies[j];
        if (Touch(trigger, other))
            trigger.collider->nextContacts.push_back(
                {other.collider->CreationSeq(), other.collider});
    };
    CellRange r = CellsOf(trigger.bounds);
    if ((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCellsPerCollider) {
        for (uint32_t j = 0; j < proxies.size(); ++j)
            consider(j);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            for (uint32_t j : cells[static_cast<size_t>(y) * static_cast<size_t>(columns) +
                                    static_cast<size_t>(x)])
                consider(j);
    for (uint32_t j : oversized)
        consider(j);
}

void Physics2D::TriggerStep() {
    for (Collider2D* c : colliders)
        c->nextContacts.clear();
    BuildGrid();
    for (size_t t : triggerProxies)
        FindContacts(t);
    // By index and in creation order: a handler may create colliders (they join next step).
    size_t count = colliders.size();
    for (size_t i = 0; i < count && i < colliders.size(); ++i) {
        Collider2D& c = *colliders[i];
        if (!c.isTrigger)
            continue;
        if (!c.IsActiveAndEnabled()) {
            // A trigger that is off reports nothing; it starts afresh when it is back.
            c.contacts.clear();
            c.nextContacts.clear();
            continue;
        }
        Dispatch(c);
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
