#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <string_view>

namespace mk {

// Binds a sprite widget to a piece of game state: the scene's UIManager passes it every
// picture shown for `uiState`. Registers itself before its first frame.
class BaseSprite : public Component {
public:
    // `sprite` is the widget it drives; nullptr takes the sprite of its own object.
    explicit BaseSprite(Sprite* sprite = nullptr);

    UIState uiState = UIState::None;

    // Shows the picture `spriteName` (an empty name keeps the current one), then shows or
    // hides the widget (not its object) by `isShow`.
    void SetSprite(std::string_view spriteName, bool isShow);

    Sprite* SpriteWidget() const { return sprite.Get(); }

    int StartOrder() const override;
    void OnStart() override;

protected:
    Ref<Sprite> sprite;
};

} // namespace mk
