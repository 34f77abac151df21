#pragma once

#include <string_view>

namespace mk {

class GameObject;

// The line a player sees over the first lost stage, once: where to go from a wall. Stored so
// it shows a single time.
class LostStageHint {
public:
    static constexpr std::string_view kShownKey = "LostStageHint";
    static constexpr std::string_view kText = "Replay earlier days for coins and upgrade your home";

    // Shows the line under `popup` (the defeat popup's root) unless it was shown before;
    // answers whether it showed.
    static bool MaybeShow(GameObject& popup);
};

} // namespace mk
