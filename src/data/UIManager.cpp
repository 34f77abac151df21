#include "data/UIManager.h"

#include "data/BaseLabel.h"
#include "data/BaseSprite.h"
#include "data/BaseTween.h"

namespace mk {

void UIManager::OnCreate() {
    // The manager of the scene just loaded takes the place of the old one.
    Claim(this);
}

void UIManager::OnDestroy() {
    Release(this);
}

void UIManager::InitLabel(BaseLabel* addLabel) {
    labels.emplace_back(addLabel);
}

void UIManager::InitSprite(BaseSprite* addSprite) {
    sprites.emplace_back(addSprite);
}

void UIManager::InitTween(BaseTween* addTween) {
    tweens.emplace_back(addTween);
}

// By index: a binding may register while a change is passed on.
void UIManager::SetLabel(UIState enumState, std::string_view name, bool isShow) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (BaseLabel* label = labels[i].Get(); label != nullptr && label->uiState == enumState) {
            label->SetLabel(name, isShow);
        }
    }
}

void UIManager::SetSprite(UIState enumState, std::string_view name, bool isShow) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (BaseSprite* sprite = sprites[i].Get();
            sprite != nullptr && sprite->uiState == enumState) {
            sprite->SetSprite(name, isShow);
        }
    }
}

void UIManager::SetTween(UIState enumState, bool isPlay, bool isToggle) {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        if (BaseTween* tween = tweens[i].Get(); tween != nullptr && tween->uiState == enumState) {
            tween->SetTween(isPlay, isToggle);
        }
    }
}

} // namespace mk
