/*
 * Builds the small pieces the tower templates assemble: a child object first, then the sprite,
 * label or effect component put on it. Each helper returns the object or component it made, so the
 * caller can go on to set its fields.
 */
#include "scenes/TemplateParts.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Sprite.h"
#include "scenes/SceneKit.h"

namespace mk {

GameObject* TemplateParts::Child(GameObject& parent, std::string_view name, Vector2 at) {
    GameObject* o = parent.GetEngine().CreateObject(name, &parent);
    o->SetLayer(parent.Layer());
    o->SetLocalPosition({at.x, at.y, 0});
    return o;
}

// The kit makes every sprite and label of the game; the templates only add their tint.
Sprite* TemplateParts::AddSprite(GameObject& o, Vector2 size, std::string_view picture, int depth,
                                 Color tint) {
    return SceneKit::AddSprite(&o, size, tint, depth, picture);
}

// Shrink is only the starting mode: the state panel's hint switches the returned label to Wrap.
Label* TemplateParts::AddLabel(GameObject& o, Vector2 size, std::string_view text, float fontSize,
                               int depth, Color tint) {
    Label* l = SceneKit::AddLabel(&o, size, text, fontSize, depth, Label::Overflow::Shrink);
    l->color = tint;
    return l;
}

// Plate and text share one object, so code holding the label can reach the plate through its
// owner, as PinTo does to move both pivots. Depth 51 puts the plate at 51 and the text at 52.
Label* TemplateParts::AddPlateLabel(GameObject& parent, std::string_view name, Vector2 at,
                                    Vector2 size, std::string_view text, float fontSize, int depth,
                                    Color plate) {
    GameObject* o = Child(parent, name, at);
    AddSprite(*o, size, {}, depth, plate);
    return AddLabel(*o, size, text, fontSize, depth + 1);
}

ParticleEffect* TemplateParts::AddEffect(GameObject& parent, std::string_view name, float seconds,
                                         float scale) {
    GameObject* o = Child(parent, name);
    o->SetLocalScale({scale, scale, 1});
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->duration = seconds;
    return fx;
}

} // namespace mk
