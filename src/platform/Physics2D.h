#pragma once

#include "platform/Math.h"

#include <vector>

namespace mk {

class Collider2D;
class Engine;

// 2D queries and trigger contacts. The trigger step runs after every fixed step: a sort and
// sweep along x finds the overlapping pairs, so a board of a few hundred colliders costs
// microseconds, not a test of every pair.
class Physics2D {
public:
    explicit Physics2D(Engine& engine);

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
    struct Proxy {
        Rect bounds;
        Collider2D* collider;
    };
    void FindPairs();
    void Dispatch(Collider2D& trigger);

    Engine& engine;
    std::vector<Collider2D*> colliders;  // creation order
    std::vector<Collider2D*> sweepOrder; // by min x at the last step; kept for a cheap re-sort
    std::vector<Proxy> proxies;
};

} // namespace mk
