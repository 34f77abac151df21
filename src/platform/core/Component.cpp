/*
 * Switches components on and off with paired hooks, and passes their routines to the engine's
 * scheduler. Engine and tree are reached through the owner, so it must be set first.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneTree.h"

namespace mk {

Component::~Component() = default;

Engine& Component::GetEngine() const {
    return owner->GetEngine();
}
const Time& Component::GetTime() const {
    return GetEngine().GetTime();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && created && !destroyed && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    // The flag and revision change even on an inactive object; only the hooks are held back.
    enabled = value;
    ++owner->Tree().structureRevision;
    if (!created || destroyed || !owner->ActiveInHierarchy())
        return;
    // Without this check, OnEnable could run twice with no OnDisable between.
    if (value && !enableHookRan) {
        // State is settled before the hook runs, so an OnEnable that calls SetEnabled(false) gets
        // its OnDisable at once, nested inside.
        enableHookRan = true;
        owner->Tree().SyncRunning(*this);
        OnEnable();
    } else if (!value && enableHookRan) {
        enableHookRan = false;
        owner->Tree().SyncRunning(*this);
        OnDisable();
    }
}

void Component::StartRoutine(std::string_view name, Routine routine) {
    if (!owner->ActiveInHierarchy() || destroyed) {
        Log::Debug("routine '" + std::string(name) + "' not started: " + owner->Path() +
                   " is inactive");
        return;
    }
    GetEngine().Routines().Start(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    // With no routines of its own, the component needn't ask the scheduler.
    if (!routines.empty())
        GetEngine().Routines().Stop(*this, name);
}

void Component::StopAllRoutines() {
    if (!routines.empty())
        GetEngine().Routines().StopAll(*this);
}

int Component::RunningRoutines(std::string_view name) const {
    return routines.empty() ? 0 : GetEngine().Routines().CountRunning(*this, name);
}

} // namespace mk
