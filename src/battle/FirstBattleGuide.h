#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace mk {

// First-run guidance in battle: its object (a hint that shows how to drag a card of the hand
// onto a free board slot) shows until the first tower stands on the board, in the player's
// first battle only. That it was shown is stored, so it never shows again.
//
// The battle scene adds it to the hint's root object; the hint needs nothing else.
class FirstBattleGuide : public Component {
public:
    // The stored flag: 1 once the first tower stood.
    static constexpr std::string_view kShownKey = "FirstBattleGuide";

    // True while the stored flag says the guide has not done its work yet.
    static bool IsNeeded();
    // True when a tower placed by the player stands (the home does not count).
    static bool TowerStands();

    void OnStart() override;
    void OnUpdate() override;
    void DumpState(DumpWriter& out) const override;

private:
    void Done();
};

} // namespace mk
