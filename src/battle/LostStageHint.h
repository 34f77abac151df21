#pragma once

#include <string_view>

namespace mk {

class GameObject;

// The line a player sees over the first lost stage, once: where to go from a wall. Stored so
// it shows a single time. The very first day has no earlier day to replay: a loss there gets
// its own line, once, and leaves the wall's line for the first loss further on.
class LostStageHint {
public:
    static constexpr std::string_view kShownKey = "LostStageHint";
    static constexpr std::string_view kText = "Replay earlier days for coins and upgrade your home";
    static constexpr std::string_view kFirstDayShownKey = "LostFirstDayHint";
    static constexpr std::string_view kFirstDayText =
        "Put towers beside the road and merge equal ones";

    // Shows the line for the playing stage under `popup` (the defeat popup's root) unless it
    // was shown before; answers whether it showed.
    static bool MaybeShow(GameObject& popup);
};

} // namespace mk
