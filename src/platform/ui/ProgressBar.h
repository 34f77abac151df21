#pragma once

#include "platform/ui/Widget.h"

#include <string>

namespace mk {

// A bar that fills from the left: the background covers the whole rectangle, the foreground
// the left `value` (0..1) of it. Each part is a picture by name, or a flat rectangle of its
// colour when the name is empty; both are tinted by their colour and faded by FinalAlpha.
class ProgressBar : public Widget {
public:
    float value = 1;
    std::string backgroundSprite;
    std::string foregroundSprite;
    Color backgroundColor = Color::FromHex("333333");
    Color foregroundColor = Color::FromHex("4CD964");

    float Value() const { return value; }
    // Clamped to 0..1.
    void SetValue(float v);
    // The foreground's rectangle in local units relative to the object's position.
    Rect ForegroundLocalRect() const;
};

} // namespace mk
