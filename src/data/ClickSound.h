#pragma once

namespace mk {

// The click every lobby and popup button plays: the button clip at half volume through the
// data object's sound player. Silent when there is no data object or player (tests, tools).
class ClickSound {
public:
    static constexpr float kVolume = 0.5f;

    static void Play();
};

} // namespace mk
