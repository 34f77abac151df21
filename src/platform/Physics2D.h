#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace mk {

class Collider2D;

// 2D queries and trigger contacts. The trigger step runs after every fixed step: a uniform
// grid over the colliders' extent finds each trigger's neighbours, so a board of a few
// hundred colliders costs microseconds, not a test of every pair.
class Physics2D {
public:
    void Add(Collider2D& collider);
    // Sends the exits owed to triggers that overlapped it, then forgets it.
    void Remove(Collider2D& collider);

    // The enabled colliders of active objects that overlap the circle (touching counts),
    // in creation order.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius) const;

    // Stay to every trigger for each collider it overlaps, and exit for each it no longer
    // does (also when the other was disabled or deactivated); enter on the first step.
    void TriggerStep();

    size_t ColliderCount() const { return colliders.size(); }

private:
    // A collider's shape in world units for this step, so the narrow phase never walks
    // the transform chain again.
    struct Proxy {
        Rect bounds;
        Vector2 center;
        float radius; // circles only
        bool circle;
        Collider2D* collider;
    };
    static bool Touch(const Proxy& a, const Proxy& b);
    struct CellRange {
        int x0, y0, x1, y1;
    };
    void BuildGrid();
    CellRange CellsOf(const Rect& r) const;
    void FindContacts(size_t triggerProxy);
    void Dispatch(Collider2D& trigger);

    std::vector<Collider2D*> colliders; // creation order
    std::vector<Proxy> proxies;         // the active colliders of this step
    std::vector<size_t> triggerProxies;
    // The grid: cells of `cellSize` world units from `gridMin`, each listing proxy indices.
    // Colliders too large to list cell by cell go in `oversized` and meet every trigger.
    std::vector<std::vector<uint32_t>> cells;
    std::vector<uint32_t> oversized;
    std::vector<uint32_t> seenStamp;
    Vector2 gridMin;
    float cellSize = 256;
    int columns = 0;
    int rows = 0;
};

} // namespace mk
