#pragma once

#include "platform/core/HookList.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mk {

class Collider2D;
class Component;
class GameObject;

// 2D queries and trigger contacts. The trigger step runs after every fixed step. A uniform
// grid kept across steps finds each trigger's neighbours: a collider is moved between cells
// only when it moved, changed shape or was switched on or off, so a board of a few hundred
// colliders costs microseconds, not a test of every pair. The grid has one layer for each
// tag a trigger filter names (and one for every other tag): a filtered trigger walks only
// its layers, so a packed road of enemies that meet only towers stays linear.
//
// A collider whose size or place is not finite is left out of the grid and of the trigger
// step (logged once) until it is finite again; the frame goes on without it.
class Physics2D {
public:
    void Add(Collider2D& collider);
    // A collider that has been switched on is looked at from the next refresh on; one that
    // is off leaves that list at the refresh that finds it off, so a parked pool costs
    // nothing per step.
    void Wake(Collider2D& collider);
    // Sends the exits owed to triggers that overlapped it, then forgets it. Costs in
    // proportion to the triggers that touched it.
    void Remove(Collider2D& collider);
    // Reads the collider's trigger filter (Collider2D::MeetOnly) into grid layers.
    void Filter(Collider2D& collider);

    // The enabled colliders of active objects that overlap the circle (touching counts),
    // in creation order. Brings the grid up to date first (cheap when little moved).
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius) const;

    // Stay to every trigger for each collider it overlaps, and exit for each it no longer
    // does (also when the other was disabled or deactivated); enter on the first step.
    void TriggerStep();

    size_t ColliderCount() const { return colliders.size() - holes; }

private:
    struct CellRange {
        int x0, y0, x1, y1;
    };
    // A collider as a cell lists it: the narrow phase reads only this, never the collider.
    // 56 bytes: a cell's walk reads these one after another.
    struct Entry {
        Rect bounds;
        Vector2 center;
        float radius; // circles only
        int layer;
        int16_t firstColumn, firstRow; // the lowest cell it is listed in (under kMaxCells)
        bool circle;
        unsigned long long seq;
        Collider2D* collider;
    };
    static Entry EntryOf(Collider2D& c);
    // The hot activity check, inline: enabled, created, not destroyed, object active.
    static bool Live(const Component& c);
    static bool Touch(const Entry& a, const Entry& b);
    template <typename Send>
    static void SendToObject(GameObject& object, Send send);
    // Brings every collider's place in the grid up to date; fills liveTriggers.
    void Refresh();
    // Brings one live collider up to date; false when it is left out (not finite).
    bool RefreshOne(Collider2D& c);
    // Listed, not told of a change by its object, and its shape fields as last seen.
    bool Unchanged(const Collider2D& c) const;
    bool OutsideGrid(const Rect& bounds) const;
    void Rebuild();
    CellRange CellsOf(const Rect& r) const;
    bool Oversized(const CellRange& r) const;
    int CellX(float x) const;
    int CellY(float y) const;
    std::vector<Entry>& Cell(int layer, int x, int y);
    int LayerOf(const std::string& tag) const;
    // Whether the collider's bounds are finite; logs the first time one is not.
    static bool Finite(Collider2D& c);
    void List(Collider2D& c);
    void Unlist(Collider2D& c);
    void Relist(Collider2D& c);
    // Calls visit(entry) once for every listed collider whose bounds meet `area`.
    template <typename Visit>
    void ForEachNear(const Rect& area, std::span<const int> layers, Visit visit);
    std::span<const int> LayersMet(const Collider2D& trigger) const;
    void FindContacts(Collider2D& trigger);
    void Dispatch(Collider2D& trigger);
    void ClearContacts(Collider2D& trigger);
    void CompactColliders();
    std::vector<Collider2D*> Overlap(Vector2 center, float radius);

    std::vector<Collider2D*> colliders; // creation order; removed ones leave a blank
    size_t holes = 0;
    HookList awake;                        // creation order
    std::vector<Collider2D*> liveTriggers; // creation order
    std::vector<Collider2D*> holding;      // triggers with contacts after the last step
    std::vector<Collider2D*> dispatchList; // this step's: live and holding, in list order
    bool dispatching = false;
    std::vector<Collider2D*> removeScratch;
    // The grid: cells of `cellSize` world units from `gridMin`, each listing colliders.
    // Colliders too large to list cell by cell are `oversized` and meet every query.
    // Layer l's cells start at l * cellCount; layer 0 holds the tags no filter names.
    std::vector<std::vector<Entry>> cells;
    size_t cellCount = 0;
    std::vector<std::string> layerTags; // layer i + 1's tag
    std::vector<int> allLayers{0};
    unsigned layerVersion = 1; // rises when a filter adds a layer
    std::vector<Entry> oversized;
    Rect gridArea;
    Vector2 gridMin;
    float cellSize = 256;
    int columns = 0;
    int rows = 0;
    bool gridBuilt = false;
    size_t outside = 0; // live colliders reaching past the grid at the last refresh
    unsigned long long step = 0;
    bool removing = false;
};

} // namespace mk
