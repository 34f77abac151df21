#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Color.h"

#include <string_view>

namespace mk {

class GameObject;
class Label;
class ParticleEffect;
class Sprite;

// The small pieces the board's object templates are made of: children on their parent's
// layer, pictures, numbers on plates and effects. Sizes and positions in world units.
class TemplateParts {
public:
    // A child of `parent` on its layer, at local position `at`.
    static GameObject* Child(GameObject& parent, std::string_view name, Vector2 at = {0, 0});
    static Sprite* AddSprite(GameObject& o, Vector2 size, std::string_view picture, int depth,
                             Color tint = Color::White());
    // A label that shrinks its text to fit `size`.
    static Label* AddLabel(GameObject& o, Vector2 size, std::string_view text, float fontSize,
                           int depth, Color tint = Color::White());
    // A number on a dark plate, so it reads over any picture and any enemy; the label is drawn
    // one depth over its plate.
    static Label* AddPlateLabel(GameObject& parent, std::string_view name, Vector2 at, Vector2 size,
                                std::string_view text, float fontSize, int depth, Color plate);
    // An effect child that plays for `seconds` of game time, drawn at `scale`.
    static ParticleEffect* AddEffect(GameObject& parent, std::string_view name, float seconds,
                                     float scale = 1);
};

} // namespace mk
