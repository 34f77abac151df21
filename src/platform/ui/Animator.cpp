/*
 * Restarts the state's clock on every Play, even of the state already playing.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Time.h"

namespace mk {

void Animator::Play(std::string_view newState) {
    state = newState;
    stateTime = 0;
    ++playCount;
}

void Animator::OnUpdate() {
    stateTime += GetTime().DeltaTime();
}

} // namespace mk
