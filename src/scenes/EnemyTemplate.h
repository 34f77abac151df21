#pragma once

#include <string_view>

namespace mk {

class GameObject;
class ObjectTemplates;
class PoolManager;

// The one enemy template: every enemy of every wave is built from it at scale 1.
inline constexpr std::string_view kEnemyTemplate = "Enemy";

// Registers the enemy template.
void RegisterEnemyTemplate(ObjectTemplates& templates);

// Gives `pools` (on an object of the in-game scene) its pools: the PoolManager with the
// tower template names by tower number and the enemy template, and `enemyHolder` as the
// holder of parked enemies. The pools fill when the scene build ends.
PoolManager* AttachPools(GameObject& pools, GameObject& enemyHolder);

} // namespace mk
