#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Color.h"

#include <string_view>

namespace mk {

class GameObject;
class Label;

// A line of text that rises and fades, then removes its object: damage numbers over the
// board, a red "Not enough coins" over a button that cannot be pressed, a "+100" by the coin
// counter. It runs on game time when `time` says so (board numbers freeze with the battle),
// else on unscaled time (messages over popups).
class FloatText : public Component {
public:
    enum class Clock { Game, Unscaled };
    struct Style {
        Color color = Color::White();
        float fontSize = 44;
        int depth = 300;
        float seconds = 0.9f;
        float rise = 90; // local units over the whole life
        Clock clock = Clock::Unscaled;
        // A plate behind the text (fully clear: none), so a message reads over anything.
        Color plate = Color::FromHex("00000000");
    };

    // A new text object under `parent` at local point `at`; its layer is the parent's.
    static FloatText* Spawn(GameObject& parent, Vector2 at, std::string_view text,
                            const Style& style);

    // Shows `text` and starts the life again from full opacity (a number that grows as
    // hits land on it).
    void Restart(std::string_view text);
    float Age() const { return age; }
    const Label* Text() const;

    void OnUpdate() override;
    void DumpState(DumpWriter& out) const override;

private:
    void SetAlpha(float alpha);

    Style style;
    Vector3 start{};
    float age = 0;
};

} // namespace mk
