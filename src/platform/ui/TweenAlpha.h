#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Tween.h"

namespace mk {

class Widget;

// Fades a widget's `alpha` from `from` to `to`; the widget's children fade with it. The
// target is the first widget on the object unless set.
class TweenAlpha : public Tween {
public:
    float from = 1;
    float to = 1;

    void SetTarget(Widget* widget);
    Widget* Target() const;
    float Value() const;

protected:
    void Apply(float eased) override;

private:
    Ref<Widget> target;
};

} // namespace mk
