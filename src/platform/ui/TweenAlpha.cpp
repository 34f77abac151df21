/*
 * Writes the eased fade into the target widget's alpha, looking the target up on each use and
 * falling back to a widget on the owner.
 */
#include "platform/ui/TweenAlpha.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

namespace mk {

void TweenAlpha::SetTarget(Widget* widget) {
    target = widget;
}

Widget* TweenAlpha::Target() const {
    if (Widget* w = target.Get())
        return w;
    return Owner().GetComponent<Widget>();
}

float TweenAlpha::Value() const {
    const Widget* w = Target();
    // Without a widget, the value is worked out from the factor.
    return w ? w->alpha : from + (to - from) * Ease(curve, Factor());
}

void TweenAlpha::Apply(float eased) {
    if (Widget* w = Target())
        w->alpha = from + (to - from) * eased;
}

} // namespace mk
