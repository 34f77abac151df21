#include "data/BaseSprite.h"

#include "data/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Sprite.h"

namespace mk {

BaseSprite::BaseSprite(Sprite* sprite) : sprite(sprite) {}

int BaseSprite::StartOrder() const {
    return UIManager::kBindingStartOrder;
}

void BaseSprite::OnStart() {
    if (!sprite) {
        sprite = Owner().GetComponent<Sprite>();
    }
    if (!sprite) {
        Log::Error("BaseSprite on " + Owner().Path() + " (" + ToString(uiState) +
                   "): no sprite widget on the object");
    }
    if (UIManager::instance == nullptr) {
        Log::Error("BaseSprite on " + Owner().Path() + ": no UIManager in the scene");
        return;
    }
    UIManager::instance->InitSprite(this);
}

void BaseSprite::SetSprite(std::string_view spriteName, bool isShow) {
    Sprite* widget = sprite.Get();
    if (widget == nullptr) {
        return;
    }
    if (!spriteName.empty()) {
        widget->SetSpriteName(spriteName);
    }
    widget->SetEnabled(isShow);
}

} // namespace mk
