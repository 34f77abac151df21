#pragma once

#include "data/TowerCatalogue.h"

#include <cstddef>
#include <span>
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

// Template names of the three bullets: their names in the tower catalogue.
inline constexpr std::string_view kAttackBulletTemplate =
    enum_names::kTowerBullet[static_cast<size_t>(TowerBullet::AttackBullet)];
inline constexpr std::string_view kSlowBulletTemplate =
    enum_names::kTowerBullet[static_cast<size_t>(TowerBullet::SlowBullet)];
inline constexpr std::string_view kPoisonBulletTemplate =
    enum_names::kTowerBullet[static_cast<size_t>(TowerBullet::PoisonBullet)];

// Registers the bullet templates and one tower template per catalogue entry (tower number k
// from entry k): its kind, bullet, title and description come from the entry.
void RegisterTowerTemplates(ObjectTemplates& templates, std::span<const TowerEntry> catalogue);

} // namespace mk
