/*
 * Hooks a sprite widget up to the scene's UIManager at start, then passes on the picture and
 * visibility it is given.
 */
#include "data/BaseSprite.h"

#include "data/UIManager.h"
#include "data/UiBinding.h"
#include "platform/ui/Sprite.h"

namespace mk {

BaseSprite::BaseSprite(Sprite* sprite) : sprite(sprite) {}

int BaseSprite::StartOrder() const {
    return UIManager::kBindingStartOrder;
}

void BaseSprite::OnStart() {
    UiBinding::FindWidget(*this, "BaseSprite", uiState, sprite, "sprite");
    if (UIManager* ui = UiBinding::Manager(*this, "BaseSprite")) {
        ui->InitSprite(this);
    }
}

void BaseSprite::SetSprite(std::string_view spriteName, bool isShow) {
    Sprite* widget = sprite.Get();
    if (widget == nullptr) {
        return;
    }
    // An empty name skips just the picture change, so a call can alter the visibility alone.
    if (!spriteName.empty()) {
        widget->SetSpriteName(spriteName);
    }
    widget->SetEnabled(isShow);
}

} // namespace mk
