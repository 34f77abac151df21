#include "battle/EnemyCreater.h"

#include <nlohmann/json.hpp>

namespace mk {

void EnemyCreater::SetEnemyRoute() {}

void EnemyCreater::CreatorEnemy(int /*idx*/, float /*hp*/, float /*speed*/) {}

void EnemyCreater::DumpState(nlohmann::json& out) const {
    out["routePoints"] = enemyRoute.size();
}

} // namespace mk
