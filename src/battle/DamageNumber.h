#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mk {

class FloatText;

// The damage an enemy takes, shown as a number that floats up from it and fades. Hits that
// land close together add up in one number instead of piling a stack of them, so a crowd of
// towers on one enemy stays readable. Lives on the enemy's object, added at its first hit.
class DamageNumber : public Component {
public:
    // Hits within this much game time of the number's last restart join it.
    static constexpr float kMergeSeconds = 0.35f;

    // Shows `damage` over `enemy` (its object gets the behaviour the first time).
    static void Show(GameObject& enemy, float damage);

    float Shown() const { return total; }

    void OnDisable() override;

private:
    void Add(float damage);

    Ref<FloatText> current;
    float total = 0;
};

} // namespace mk
