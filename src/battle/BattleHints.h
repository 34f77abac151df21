#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string_view>

namespace mk {

// One-line hints the first time each thing matters in a battle, each shown once (stored):
// the storage slots when every board slot is taken, and the home's upgrade when the elixir
// first covers it. They wait while the first battle's guide is still at work, and take no
// touch. Lives on the object the hints are shown under.
class BattleHints : public Component {
public:
    static constexpr std::string_view kStorageKey = "HintStorage";
    static constexpr std::string_view kStorageText = "Board full? Park a tower on a storage slot";
    static constexpr std::string_view kHomeKey = "HintHomeUpgrade";
    static constexpr std::string_view kHomeText =
        "Upgrade the home: new cards start a level higher";
    // How often the board is looked at, in game seconds.
    static constexpr float kLookSeconds = 0.5f;

    Vector2 at{}; // scene data: where the hints show, under this object

    // Whether every board slot is taken while a storage slot is free.
    static bool BoardFullStorageFree(Engine& engine);
    // Whether the elixir covers the home's upgrade.
    static bool HomeUpgradeAffordable();

    void OnUpdate() override;

private:
    // Shows `text` once under this object; true when it showed now.
    bool ShowOnce(std::string_view key, std::string_view text);

    float sinceLook = 0;
};

} // namespace mk
