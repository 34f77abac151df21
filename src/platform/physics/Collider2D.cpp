/*
 * Works out the world shapes of box and circle colliders, tests them against each other and passes
 * engine events on to the physics. Shapes are computed from the owner's position and scale at each
 * call. Overlaps chooses a test by shape, while the event handlers register the collider or mark
 * its proxy for the next refresh.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace mk {

Vector2 Collider2D::WorldCenter() const {
    Vector3 s = Owner().WorldScale();
    Vector3 p = Owner().Position();
    // The scale keeps its sign, so a mirrored object mirrors the offset: offset 2 at scale -1 lies
    // 2 to the left.
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    if (other.shape == Shape::Circle) {
        auto& circle = static_cast<const CircleCollider2D&>(other);
        return OverlapsCircle(circle.WorldCenter(), circle.WorldRadius());
    }
    if (shape == Shape::Circle) {
        auto& circle = static_cast<const CircleCollider2D&>(*this);
        return other.OverlapsCircle(circle.WorldCenter(), circle.WorldRadius());
    }
    // Only two boxes get here, and their bounds are their exact shapes.
    return WorldBounds().Overlaps(other.WorldBounds());
}

std::vector<Collider2D*> Collider2D::Contacts() const {
    std::vector<Collider2D*> out;
    for (const Contact& c : contacts)
        out.push_back(c.collider);
    return out;
}

void Collider2D::MeetOnly(std::span<const std::string> tags) {
    // Filter derives the grid layers from this list, so it must be set first.
    meets.assign(tags.begin(), tags.end());
    GetEngine().Physics().Filter(*this);
}

void Collider2D::OnEngineAttach() {
    GetEngine().Physics().Add(*this);
}
void Collider2D::OnEngineDetach() {
    GetEngine().Physics().Remove(*this);
}
// Both only mark the collider: they may come after it left the physics (a teardown tells a
// destroyed component it is off after detaching it).
void Collider2D::OnEngineSwitched(bool on) {
    proxy.ownerDirty = true;
    // When switched off, the collider stays awake until the next refresh finds it not live and
    // unlists it.
    if (on)
        GetEngine().Physics().Wake(*this);
}
void Collider2D::OnEngineOwnerChanged() {
    proxy.ownerDirty = true;
}

Rect BoxCollider2D::WorldBounds() const {
    Vector3 s = Owner().WorldScale();
    // The absolute value keeps the half extents positive under a negative scale.
    Vector2 half{std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f};
    return Rect::FromCenter(WorldCenter(), half);
}

bool BoxCollider2D::OverlapsCircle(Vector2 center, float r) const {
    Rect b = WorldBounds();
    // Clamping finds the box's nearest point. A centre inside gives distance 0, so radius 0 works
    // as a point test.
    float dx = center.x - std::clamp(center.x, b.minX, b.maxX);
    float dy = center.y - std::clamp(center.y, b.minY, b.maxY);
    return dx * dx + dy * dy <= r * r;
}

float CircleCollider2D::WorldRadius() const {
    Vector3 s = Owner().WorldScale();
    // The larger axis wins under uneven scale: radius 0.5 at scale (2, -3) gives 1.5.
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

Rect CircleCollider2D::WorldBounds() const {
    float r = WorldRadius();
    return Rect::FromCenter(WorldCenter(), {r, r});
}

bool CircleCollider2D::OverlapsCircle(Vector2 center, float r) const {
    float reach = WorldRadius() + r;
    return (center - WorldCenter()).SqrLength() <= reach * reach;
}

} // namespace mk
