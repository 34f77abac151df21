#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <span>
#include <string>
#include <vector>

namespace mk {

// A 2D collider on an object: its shape sits at the object's world position plus `offset`,
// scaled by the object's world scale. Boxes stay axis-aligned (rotation is not applied).
// A trigger reports the colliders it overlaps to the components of its own object.
class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    Vector2 offset;
    bool isTrigger = false;

    Vector2 WorldCenter() const;
    virtual Rect WorldBounds() const = 0;
    virtual bool OverlapsCircle(Vector2 center, float radius) const = 0;
    bool Overlaps(const Collider2D& other) const;
    bool ContainsPoint(Vector2 point) const { return OverlapsCircle(point, 0); }

    // Colliders this trigger overlapped at the last trigger step, in creation order.
    std::vector<Collider2D*> Contacts() const;
    Shape GetShape() const { return shape; }

    // A trigger given tags meets only the colliders whose object carries one of them, so a
    // crowd of triggers that act only on towers never looks at itself. A collider whose tag
    // changes is met, or left with an exit, from the next trigger step. Empty (the default):
    // it meets every collider. Queries (OverlapCircleAll) are not filtered.
    void MeetOnly(std::span<const std::string> tags);
    const std::vector<std::string>& Meets() const { return meets; }

protected:
    explicit Collider2D(Shape shape) : shape(shape) { WatchOwner(); }

    void OnEngineAttach() override;
    void OnEngineDetach() override;
    void OnEngineSwitched(bool on) override;
    void OnEngineOwnerChanged() override;

private:
    friend class Physics2D;
    struct Contact {
        unsigned long long seq; // the other's creation sequence, the sort key
        Collider2D* collider;
        friend bool operator<(const Contact& a, const Contact& b) { return a.seq < b.seq; }
    };
    // Where the broad phase has this collider, kept across steps so that only what moved,
    // changed shape or switched on or off is worked out again.
    struct Proxy {
        Rect bounds;
        Vector2 center;
        float radius = 0; // circles only
        Vector2 seenOffset;
        Vector2 seenSize; // a box's size, or a circle's radius in x
        unsigned seenMove = 0;
        bool fresh = false;  // bounds worked out at least once
        bool listed = false; // in the grid's cells, or among the oversized
        bool oversized = false;
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // the cells it is listed in
        unsigned long long foundStamp = 0;    // the last step that found its contacts
        size_t index = 0;                     // in Physics2D's list
        bool awake = false;                   // among the colliders each refresh looks at
        int layer = 0;                        // the grid layer of its object's tag
        unsigned seenTag = ~0u;               // the object's tag count the layer is from
        unsigned seenLayers = 0;              // the physics' layer version it is from
        bool holding = false;                 // a trigger that ended its last step touching
        bool refused = false;                 // left out for a size or place that is not finite
        // Its object moved, changed tag or was switched since the last refresh (set by the
        // object and the switch, so an unchanged collider's refresh never reads its object).
        bool ownerDirty = true;
        bool outsideGrid = false; // reaching past the grid's area at the last refresh
    };
    Shape shape;
    Proxy proxy;
    std::vector<std::string> meets;
    std::vector<int> meetLayers; // the grid layers of `meets`, sorted
    std::vector<Contact> contacts;
    std::vector<Contact> nextContacts;
    // The triggers that list this collider among their contacts, so a removal reaches only them.
    std::vector<Collider2D*> touchedBy;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}

    Vector2 size{1, 1};

    Rect WorldBounds() const override;
    bool OverlapsCircle(Vector2 center, float radius) const override;
};

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}

    float radius = 0.5f;

    float WorldRadius() const;
    Rect WorldBounds() const override;
    bool OverlapsCircle(Vector2 center, float radius) const override;
};

} // namespace mk
