#pragma once

#include "platform/core/Component.h"

namespace mk {

// Opens the home chooser at the battle's start when the board offers more than one home.
class HomeChoiceOpener : public Component {
public:
    void OnStart() override;
};

} // namespace mk
