#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class Widget;

// Makes its object a button: a tap on the object's collider reaches the object's components
// (OnTap; this one runs the onClick callbacks in the order they were added). While
// `isEnabled` is false the object takes no tap (its collider still blocks what lies beneath);
// such a tap runs the onRefused callbacks instead, so the game can say why. The button shows its
// state on its target widget (the first widget on the object unless set): the target's own colour,
// taken when the button starts, is multiplied by `pressedColor` while pressed and by
// `disabledColor` while not enabled.
class Button : public Component {
public:
    Color pressedColor = Color::FromHex("C8C8C8");
    Color disabledColor = Color::FromHex("808080");

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value);
    bool IsPressed() const { return pressed; }

    // The widget that shows the button's state; nullptr means the first widget on the object.
    void SetTarget(Widget* widget);
    Widget* Target() const;

    // Callbacks run on every tap while enabled. AddOnClick with a key adds at most once per
    // key; RemoveOnClick takes it away again.
    void AddOnClick(std::function<void()> callback) { AddOnClick({}, std::move(callback)); }
    bool AddOnClick(std::string_view key, std::function<void()> callback);
    void RemoveOnClick(std::string_view key);
    // Callbacks run on a tap while not enabled (the router calls TapRefused).
    void AddOnRefused(std::function<void()> callback);
    void TapRefused();

    void OnStart() override;
    void OnPress(bool down) override;
    void OnTap() override;

private:
    void ApplyColor();

    struct Callback {
        std::string key;
        std::function<void()> run;
    };
    bool isEnabled = true;
    bool pressed = false;
    // The target's colour at rest, taken at start (before that the button changes nothing).
    bool colorTaken = false;
    Color normalColor;
    Ref<Widget> target;
    std::vector<Callback> onClick;
    std::vector<std::function<void()>> onRefused;
};

} // namespace mk
