#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"

namespace mk {

// Marks a button of the battle with the resource it is about; it has no behaviour.
class SetTowerBtn : public Component {
public:
    ResourceEnum resourceID = ResourceEnum::Elixir;

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
