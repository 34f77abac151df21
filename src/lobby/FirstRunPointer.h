#pragma once

#include "platform/core/Component.h"

namespace mk {

// First-run guidance in the lobby: its object (a pointer at the first stage) shows only
// while the first stage of the first chapter has never been cleared.
class FirstRunPointer : public Component {
public:
    void OnStart() override;
    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
