/*
 * Routes one call to the UIManager operation matching the component kind, which is set at
 * construction together with the state; without a manager the call is dropped.
 */
#include "data/BaseComValue.h"

#include "data/UIManager.h"

namespace mk {

BaseComValue::BaseComValue(UIState state, ComponentState componentState)
    : state_(state), componentState(componentState) {}

void BaseComValue::SetValue(bool isTrue, bool isToggle, std::string_view str) {
    UIManager* manager = UIManager::instance;
    if (manager == nullptr) {
        return;
    }
    switch (componentState) {
    case ComponentState::Label:
        manager->SetLabel(state_, str, isTrue);
        break;
    case ComponentState::Sprite:
        manager->SetSprite(state_, str, isTrue);
        break;
    case ComponentState::Tween:
        // Tweens take no text, so `str` is ignored here, just as `isToggle` is for labels and
        // sprites.
        manager->SetTween(state_, isTrue, isToggle);
        break;
    case ComponentState::None:
        break;
    }
}

} // namespace mk
