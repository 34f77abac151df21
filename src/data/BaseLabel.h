#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Label.h"

#include <string_view>

namespace mk {

// Binds a text label to a piece of game state: the scene's UIManager passes it every text
// shown for `uiState`. Registers itself before its first frame.
class BaseLabel : public Component {
public:
    // `label` is the widget it drives; nullptr takes the label of its own object.
    explicit BaseLabel(Label* label = nullptr);

    bool isTrue = false; // configuration; nothing reads it
    UIState uiState = UIState::None;

    // Shows `labelvalue` (an empty text keeps the current one), then shows or hides the
    // label widget (not its object) by `isShow`. A derived label may show the text its own
    // way (a number that counts up to it).
    virtual void SetLabel(std::string_view labelvalue, bool isShow);

    Label* LabelWidget() const { return label.Get(); }

    int StartOrder() const override;
    void OnStart() override;
    // Calls SetDebug every frame.
    void OnUpdate() override;

protected:
    // A per-frame hook for labels that show something of their own; does nothing here.
    virtual void SetDebug() {}

    Ref<Label> label;
};

} // namespace mk
