#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace mk {

class UIManager;

// What the widget bindings (BaseLabel, BaseSprite, BaseTween) share at their start: the widget
// taken from their own object when none was given, one error line for what is missing, and
// the scene's UIManager to register with. Each binding's OnStart is these two calls:
//
//     UiBinding::FindWidget(*this, "BaseLabel", uiState, label, "label");
//     if (UIManager* ui = UiBinding::Manager(*this, "BaseLabel")) ui->InitLabel(this);
class UiBinding {
public:
    // Leaves `widget` when it is set; else takes the W of the binding's own object. Still
    // none: the error line "<binding> on <object path> (<state>): no <what> widget on the
    // object".
    template <typename W>
    static void FindWidget(const Component& binding, std::string_view bindingName, UIState state,
                           Ref<W>& widget, std::string_view what) {
        if (!widget) {
            widget = binding.Owner().template GetComponent<W>();
        }
        if (!widget) {
            LogMissingWidget(binding, bindingName, state, what);
        }
    }

    // The scene's UIManager; without one, nullptr after the error line "<binding> on <object
    // path>: no UIManager in the scene".
    static UIManager* Manager(const Component& binding, std::string_view bindingName);

private:
    static void LogMissingWidget(const Component& binding, std::string_view bindingName,
                                 UIState state, std::string_view what);
};

} // namespace mk
