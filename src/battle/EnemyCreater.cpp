/*
 * Gives a spawn point its path and puts pooled enemies on it. SetEnemyRoute asks GameController
 * for the route from the chapter's start cell and stores it in enemyRoute. CreatorEnemy reads that
 * route's first point for each spawn, so the route has to be set first.
 */
#include "battle/EnemyCreater.h"

#include "battle/EnemyBase.h"
#include "battle/EnemyManager.h"
#include "battle/GameController.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace mk {

void EnemyCreater::SetEnemyRoute() {
    const int chapter = DataManager::instance->selectChapter;
    const GridCell cell = chapterPosition[static_cast<size_t>(chapter)];
    std::optional<std::vector<Vector3>> route;
    if (GameController* gc = GameController::instance)
        route = gc->ReturnEnemyRoute(cell);
    // A missing controller, a missing answer and an empty list all end here, so HasRoute is false
    // for each of them.
    if (!route || route->empty()) {
        // The wave scheduler leaves this spawn point out of its turn, so the stage still ends.
        enemyRoute.clear();
        Log::Error("spawn point " + Owner().Path() + " has no route to the target from cell (" +
                   std::to_string(cell.x) + ", " + std::to_string(cell.y) + ") in chapter " +
                   std::to_string(chapter + 1));
        return;
    }
    enemyRoute = std::move(*route);
    Owner().SetPosition(enemyRoute.front());
}

// Needs a non-empty route, since front() on an empty vector is undefined; EnemyManager::SpawnTurn
// picks only spawn points whose HasRoute holds.
EnemyBase* EnemyCreater::CreatorEnemy(int idx, float hp, float speed) {
    EnemyBase* e = PoolManager::GetEnemy(EnemyManager::instance->enemyValue);
    GameObject& o = e->Owner();
    o.SetParent(&Owner(), KeepWorld::Yes);
    o.SetPosition(enemyRoute.front());
    o.SetLocalScale(Vector3::One());
    e->FirstMove(idx, hp, speed, this);
    return e;
}

void EnemyCreater::DumpState(DumpWriter& out) const {
    out.Set("routePoints", enemyRoute.size());
    if (!enemyRoute.empty()) {
        const Vector3 last = enemyRoute.back();
        out.Set("routeEnd", DumpValue::List{last.x, last.y});
    }
}

} // namespace mk
