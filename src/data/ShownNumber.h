#pragma once

#include <string>

namespace mk {

// A number as a player reads it on a label: whole from 10 up, one decimal below 10, with no
// float noise ("8.4", not "8.400001"; "84", not "84.00001"; "2", not "2.0"). Only the text is
// rounded: the values the game keeps and computes with stay as they are.
class ShownNumber {
public:
    static std::string Of(float value);
    // "health/most", each as Of gives it, without spaces: it must fit over one board cell at
    // 12 px on a zoomed-out board.
    static std::string Health(float health, float most);
};

} // namespace mk
