/*
 * Runs a routine that waits out the delay, then has the engine destroy the owner.
 */
#include "battle/DestroyObject.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mk {

void DestroyObject::SetDellaySeceond(float s) {
    // Started under a name, so StopRoutine with that name can cancel the pending destruction.
    StartRoutine(kDelayDestroy, DelayDestroy(s));
}

Routine DestroyObject::DelayDestroy(float s) {
    co_await Wait(s);
    GetEngine().Destroy(&Owner());
}

} // namespace mk
