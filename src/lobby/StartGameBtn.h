#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>

namespace mk {

class BoxCollider2D;
class GameObject;

// One stage button of a chapter's list: shows the stage's state (locked, open, cleared);
// a tap on an open or cleared one starts the stage. A locked one takes no tap.
class StartGameBtn : public Component {
public:
    Ref<BoxCollider2D> col;
    int state = 0;
    // Scene data.
    int stageNum = 0;
    std::array<Ref<GameObject>, 3> stateObj;
    Ref<GameObject> lineObj;
    std::array<Ref<GameObject>, 3> starObj; // the best stars earned, shown left to right
    int stars = 0;

    void SetStageState(int ss);
    // Shows the stage's best stars (0 to 3).
    void SetStars(int count);

    void OnTap() override;
    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
