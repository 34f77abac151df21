#pragma once

#include "data/GameEnums.h"
#include "platform/core/Loaded.h"

#include <string>
#include <string_view>
#include <vector>

namespace mk {

// The behaviour a tower number is built with: one of the nine tower kinds.
MK_GAME_ENUM(TowerKind, Attack, Crusher, Landmine, Heal, PowerBuff, SpeedBuff, Shield, Elixir, Mat)

// The bullet an attack tower fires; None for every other kind. The names are the bullets'
// object template names.
MK_GAME_ENUM(TowerBullet, None, AttackBullet, SlowBullet, PoisonBullet)

// What one tower number is, beside its numbers in the tower table.
struct TowerEntry {
    TowerKind kind = TowerKind::Attack;
    TowerBullet bullet = TowerBullet::None;
    std::string title;       // its name in the tower's state panel
    std::string description; // what it does: the state panel and the lobby's detail popup
};

// Reads the tower catalogue text: one tower per line, in tower-number order, four fields
// separated by "|": kind, bullet ("-" for none), title and description, surrounding white
// space ignored. Lines starting with "#" and empty lines are skipped. An Attack tower names
// its bullet and no other kind does; title and description are not empty. Any fault fails
// the whole read with an error naming the resource, the line and the fault.
class TowerCatalogue {
public:
    static constexpr std::string_view kResourcePath = "TowerCatalogue";
    // A line longer than this is refused before it is split.
    static constexpr std::size_t kMaxLineLength = 400;

    // As ReadText, with the loader's own error (a refused or missing text) passed on as it is.
    static Loaded<std::vector<TowerEntry>> Read(const Loaded<std::string>& text,
                                                std::string_view resource = kResourcePath);
    static Loaded<std::vector<TowerEntry>> ReadText(std::string_view text,
                                                    std::string_view resource = kResourcePath);
};

} // namespace mk
