#include "data/BaseLabel.h"

#include "data/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"

namespace mk {

BaseLabel::BaseLabel(Label* label) : label(label) {}

int BaseLabel::StartOrder() const {
    return UIManager::kBindingStartOrder;
}

void BaseLabel::OnStart() {
    if (!label) {
        label = Owner().GetComponent<Label>();
    }
    if (!label) {
        Log::Error("BaseLabel on " + Owner().Path() + " (" + ToString(uiState) +
                   "): no label widget on the object");
    }
    if (UIManager::instance == nullptr) {
        Log::Error("BaseLabel on " + Owner().Path() + ": no UIManager in the scene");
        return;
    }
    UIManager::instance->InitLabel(this);
}

void BaseLabel::OnUpdate() {
    SetDebug();
}

void BaseLabel::SetLabel(std::string_view labelvalue, bool isShow) {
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
