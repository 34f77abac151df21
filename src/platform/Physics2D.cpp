#include "platform/Physics2D.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace mk {

namespace {
bool BySeq(const Collider2D* a, const Collider2D* b) {
    return a->Owner().CreationSeq() < b->Owner().CreationSeq() ||
           (a->Owner().CreationSeq() == b->Owner().CreationSeq() && a < b);
}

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

Physics2D::Physics2D(Engine& engine) : engine(engine) {}

void Physics2D::Add(Collider2D& collider) {
    colliders.push_back(&collider);
    sweepOrder.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    std::erase(colliders, &collider);
    std::erase(sweepOrder, &collider);
    collider.contacts.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* trigger = colliders[i];
        auto it = std::find(trigger->contacts.begin(), trigger->contacts.end(), &collider);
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

void Physics2D::FindPairs() {
    // Fresh bounds in last step's order; things move little between steps, so the
    // insertion sort is close to linear.
    proxies.clear();
    for (Collider2D* c : sweepOrder)
        proxies.push_back({c->WorldBounds(), c});
    for (size_t i = 1; i < proxies.size(); ++i) {
        Proxy p = proxies[i];
        size_t j = i;
        for (; j > 0 && proxies[j - 1].bounds.minX > p.bounds.minX; --j)
            proxies[j] = proxies[j - 1];
        proxies[j] = p;
    }
    for (size_t i = 0; i < proxies.size(); ++i)
        sweepOrder[i] = proxies[i].collider;

    std::erase_if(proxies, [](const Proxy& p) { return !p.collider->IsActiveAndEnabled(); });
    for (size_t i = 0; i < proxies.size(); ++i) {
        const Proxy& a = proxies[i];
        for (size_t j = i + 1; j < proxies.size() && proxies[j].bounds.minX <= a.bounds.maxX; ++j) {
            const Proxy& b = proxies[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger)
                continue;
            if (a.bounds.minY > b.bounds.maxY || b.bounds.minY > a.bounds.maxY)
                continue;
            if (!a.collider->Overlaps(*b.collider))
                continue;
            if (a.collider->isTrigger)
                a.collider->nextContacts.push_back(b.collider);
            if (b.collider->isTrigger)
                b.collider->nextContacts.push_back(a.collider);
        }
    }
}

void Physics2D::TriggerStep() {
    for (Collider2D* c : colliders)
        c->nextContacts.clear();
    FindPairs();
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
    std::vector<Collider2D*> now;
    now.swap(trigger.nextContacts);
    std::sort(now.begin(), now.end(), BySeq);
    std::vector<Collider2D*> before;
    before.swap(trigger.contacts);
    trigger.contacts = now;

    GameObject& owner = trigger.Owner();
    for (Collider2D* other : before)
        if (!std::binary_search(now.begin(), now.end(), other, BySeq))
            SendToObject(owner, [&](Component& c) { c.OnTriggerExit(*other); });
    for (Collider2D* other : now) {
        if (!trigger.IsActiveAndEnabled())
            return;
        if (!other->IsActiveAndEnabled())
            continue; // switched off by an earlier handler; its exit comes next step
        if (!std::binary_search(before.begin(), before.end(), other, BySeq))
            SendToObject(owner, [&](Component& c) { c.OnTriggerEnter(*other); });
        SendToObject(owner, [&](Component& c) { c.OnTriggerStay(*other); });
    }
}

} // namespace mk
