#pragma once

#include "platform/core/Component.h"

namespace mk {

// A chapter change button: a tap steps the shown chapter by `Idx`.
class ChapterBtn : public Component {
public:
    // Scene data: the step (-1 back, 1 forward).
    int Idx = 0;

    void OnTap() override;
    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
