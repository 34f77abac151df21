#pragma once

#include "platform/ui/Widget.h"

#include <string>

namespace mk {

// A picture by name from the art book ("Tower_Base_03"), stretched over the widget's
// rectangle and tinted by `color`. An empty name draws a flat rectangle of the tint.
// `fillAmount` below 1 draws only that fraction of the picture, from the left.
class Sprite : public Widget {
public:
    std::string spriteName;
    float fillAmount = 1;

    const std::string& SpriteName() const { return spriteName; }
    void SetSpriteName(std::string_view name) { spriteName = name; }
};

} // namespace mk
