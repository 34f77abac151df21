#pragma once

#include "platform/ui/Widget.h"

#include <string>

namespace mk {

// A line (or lines) of text in the bundled font. The text is laid out in the widget's
// rectangle: `fontSize` is the line height in local units; `alignment` places each line
// horizontally, lines are centred vertically as a block. `overflow` says what happens when
// the text is wider than `size.x`. The tint is `color`.
class Label : public Widget {
public:
    enum class Alignment { Left, Center, Right };
    enum class Overflow {
        Free,   // drawn at full size, running past the rectangle if it must
        Wrap,   // broken into lines at spaces to fit the width
        Shrink, // scaled down as a whole to fit the rectangle
    };

    std::string text;
    float fontSize = 40;
    Alignment alignment = Alignment::Center;
    Overflow overflow = Overflow::Free;

    const std::string& Text() const { return text; }
    void SetText(std::string_view t) { text = t; }
};

} // namespace mk
