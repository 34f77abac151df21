#pragma once

#include "battle/GridCell.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace mk {

class EnemyBase;

// One spawn point of the board. Its route to the target is computed when the stage is set
// up; it places enemies from the pool on the route's first point.
class EnemyCreater : public Component {
public:
    std::vector<Vector3> enemyRoute;       // world positions; the first is the spawn position
    std::vector<GridCell> chapterPosition; // scene data: start cell of each chapter

    // Fetches the route for the selected chapter and moves this spawn point onto its first
    // point. Without a route (the start cell is cut off from the target) the route is left
    // empty and an error naming this spawn point and the chapter is logged.
    void SetEnemyRoute();
    bool HasRoute() const { return !enemyRoute.empty(); }
    // Spawns one enemy from the pool on the route's first point, reset for a new life, and
    // gives it back (valid within the call).
    EnemyBase* CreatorEnemy(int idx, float hp, float speed);

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
