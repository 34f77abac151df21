/*
 * Hooks a label widget up to the scene's UIManager at start, then passes on the text and
 * visibility it is given.
 */
#include "data/BaseLabel.h"

#include "data/UIManager.h"
#include "data/UiBinding.h"
#include "platform/ui/Label.h"

namespace mk {

BaseLabel::BaseLabel(Label* label) : label(label) {}

int BaseLabel::StartOrder() const {
    return UIManager::kBindingStartOrder;
}

void BaseLabel::OnStart() {
    UiBinding::FindWidget(*this, "BaseLabel", uiState, label, "label");
    if (UIManager* ui = UiBinding::Manager(*this, "BaseLabel")) {
        ui->InitLabel(this);
    }
}

void BaseLabel::OnUpdate() {
    SetDebug();
}

void BaseLabel::SetLabel(std::string_view labelvalue, bool isShow) {
    // The widget is fetched anew on each call, and a null one makes the whole call do nothing.
    Label* widget = label.Get();
    if (widget == nullptr) {
        return;
    }
    if (!labelvalue.empty()) {
        widget->SetText(labelvalue);
    }
    widget->SetEnabled(isShow);
}

} // namespace mk
