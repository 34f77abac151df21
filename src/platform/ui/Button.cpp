/*
 * Shows the button's state as a tint on its target widget and runs the callbacks of taps.
 * SetIsEnabled, OnPress and SetTarget all end in ApplyColor, which does nothing until OnStart has
 * taken the target's resting colour. The tint is multiplied with that stored colour, not with the
 * one on show, so repeated changes do not darken the widget step by step.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace mk {

void Button::SetIsEnabled(bool value) {
    isEnabled = value;
    ApplyColor();
}

void Button::SetTarget(Widget* widget) {
    // The old target gets its resting colour back before the new one's is read. With the same
    // widget set again, this keeps a tinted colour from being taken as the resting one.
    if (colorTaken)
        if (Widget* old = Target())
            old->color = normalColor;
    target = widget;
    if (colorTaken)
        if (Widget* w = Target())
            normalColor = w->color;
    ApplyColor();
}

Widget* Button::Target() const {
    if (Widget* w = target.Get())
        return w;
    return Owner().GetComponent<Widget>();
}

bool Button::AddOnClick(std::string_view key, std::function<void()> callback) {
    // An empty key never counts as a duplicate, so callbacks without a key can be added
    // repeatedly.
    if (!key.empty() && std::any_of(onClick.begin(), onClick.end(),
                                    [&](const Callback& c) { return c.key == key; }))
        return false;
    onClick.push_back({std::string(key), std::move(callback)});
    return true;
}

void Button::RemoveOnClick(std::string_view key) {
    // An empty key removes every callback that was added without one.
    std::erase_if(onClick, [&](const Callback& c) { return c.key == key; });
}

void Button::OnStart() {
    if (Widget* w = Target())
        normalColor = w->color;
    colorTaken = true;
    ApplyColor();
}

void Button::OnPress(bool down) {
    pressed = down && isEnabled;
    ApplyColor();
}

void Button::OnTap() {
    if (!isEnabled)
        return;
    // A copy: a callback may add or remove callbacks, or close the popup holding the button.
    std::vector<Callback> run = onClick;
    for (const Callback& c : run)
        if (c.run)
            c.run();
}

void Button::ApplyColor() {
    Widget* w = Target();
    if (!colorTaken || !w)
        return;
    // Disabled wins over pressed, and white changes nothing. A resting red of 0.5 under a tint of
    // 0.5 shows as 0.25.
    const Color tint = !isEnabled ? disabledColor : (pressed ? pressedColor : Color::White());
    w->color = {normalColor.r * tint.r, normalColor.g * tint.g, normalColor.b * tint.b,
                normalColor.a * tint.a};
}

void Button::AddOnRefused(std::function<void()> callback) {
    onRefused.push_back(std::move(callback));
}

void Button::TapRefused() {
    // A copy: a callback may add another, which hears the next refused tap.
    const std::vector<std::function<void()>> run = onRefused;
    for (const auto& callback : run)
        if (callback)
            callback();
}

} // namespace mk
