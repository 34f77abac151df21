#pragma once

#include <string>
#include <string_view>

namespace mk {

class ObjectTemplates;

// The object templates of the twelve placeable towers and of their bullets.
// The tower numbers 0..11 are the rows of the tower table.
inline constexpr int kTowerTemplateCount = 12;

// The template name of tower number `number` ("Tower_03"); the pools build each deck slot's
// towers from it.
std::string TowerTemplateName(int number);

// Template names of the three bullets.
inline constexpr std::string_view kAttackBulletTemplate = "AttackBullet";
inline constexpr std::string_view kSlowBulletTemplate = "SlowBullet";
inline constexpr std::string_view kPoisonBulletTemplate = "PoisonBullet";

// Registers the tower and bullet templates.
void RegisterTowerTemplates(ObjectTemplates& templates);

} // namespace mk
