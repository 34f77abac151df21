#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mk {

class Collider2D;
class DumpWriter;
class Engine;
class GameObject;
class Time;
struct RoutineEntry;

// The per-frame hooks a component class overrides; it joins only those hooks' lists.
enum class FrameHooks : uint8_t { None = 0, Update = 1, FixedStep = 2, LateUpdate = 4, All = 7 };

// Behaviour attached to a GameObject, which owns it. Hooks run in creation order (OnStart
// first by StartOrder()). A component is "active and enabled" when it is enabled and its
// object is active in the hierarchy; only then do its per-frame hooks and messages run.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& Owner() const { return *owner; }
    Engine& GetEngine() const;
    const Time& GetTime() const;

    bool Enabled() const { return enabled; }
    // Runs OnEnable/OnDisable when the active-and-enabled state changes. Routines go on.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }
    // Unique and rising in creation order: the engine's tie-breaker for deterministic order.
    unsigned long long CreationSeq() const { return creationSeq; }

    // Lower values start first among the components waiting to start in the same frame;
    // ties go by creation order. A scene uses it where one component must start before
    // another (labels register before the battle controller starts).
    virtual int StartOrder() const { return 0; }

    // Timed routines. Starting runs the first step at once; a routine started on an object
    // that is not active in the hierarchy does nothing (a debug line says so).
    void StartRoutine(Routine routine) { StartRoutine({}, std::move(routine)); }
    void StartRoutine(std::string_view name, Routine routine);
    // Stops every running instance of that name on this component.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    int RunningRoutines(std::string_view name) const;

    // Hooks. OnCreate: once, when the component is created (after its builder has set it up).
    // OnStart: once, before the first frame in which its object is active in the hierarchy.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroy() {}

    // Messages. Trigger contacts go to every component of the trigger's object, once per
    // fixed step while they overlap, and one exit when the overlap ends.
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerStay(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    // Sent when a visual of this object enters or leaves every camera's view.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Input messages to the object under the finger: press (true) and release (false), tap.
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnTap() {}

    // Adds what this component wants to show of its state to the scene dump and to script
    // checks (`state.<key>`): write keys into `out`, an object shared by the components of
    // one scene object.
    virtual void DumpState(DumpWriter& /*out*/) const {}

protected:
    // For engine components (colliders, cameras, visuals) to join and leave the engine's
    // registries: called just before OnCreate and just after OnDestroy. Game code uses those.
    virtual void OnEngineAttach() {}
    virtual void OnEngineDetach() {}
    // For engine components: told whenever the component may have been switched on or off
    // (its enable hook ran or was undone, it started, or it is being destroyed); `on` says
    // whether it is now enabled on an active object.
    virtual void OnEngineSwitched(bool /*on*/) {}
    // For engine components that keep something derived from their object: told when the
    // object's world transform may have changed or its tag changed. Only components that
    // asked (WatchOwner, in their constructor) hear it; it may come after OnEngineDetach.
    virtual void OnEngineOwnerChanged() {}
    void WatchOwner() { watchesOwner = true; }

private:
    friend class GameObject;
    friend class SceneTree;
    friend class RoutineScheduler;
    friend class Physics2D;

    // Which per-frame hooks class T overrides, read from the types of its members: a hook T
    // does not override still has Component's type. An override the engine cannot see (a
    // private one) counts as used.
    template <typename T>
    static constexpr FrameHooks HooksOf() {
        constexpr bool update = !requires {
            requires std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
        };
        constexpr bool fixedStep = !requires {
            requires std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>;
        };
        constexpr bool lateUpdate = !requires {
            requires std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
        };
        return static_cast<FrameHooks>((update ? 1 : 0) | (fixedStep ? 2 : 0) |
                                       (lateUpdate ? 4 : 0));
    }
    bool Uses(FrameHooks hook) const {
        return (static_cast<uint8_t>(hooks) & static_cast<uint8_t>(hook)) != 0;
    }
    // Whether class T overrides any trigger message, read the same way.
    template <typename T>
    static constexpr bool HearsTriggers() {
        using Message = void (Component::*)(Collider2D&);
        return !requires {
            requires std::is_same_v<decltype(&T::OnTriggerEnter), Message>;
            requires std::is_same_v<decltype(&T::OnTriggerStay), Message>;
            requires std::is_same_v<decltype(&T::OnTriggerExit), Message>;
        };
    }

    // Whether class T overrides a visibility message, read the same way.
    template <typename T>
    static constexpr bool HearsVisibility() {
        using Message = void (Component::*)();
        return !requires {
            requires std::is_same_v<decltype(&T::OnBecameVisible), Message>;
            requires std::is_same_v<decltype(&T::OnBecameInvisible), Message>;
        };
    }

    GameObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool destroyed = false;
    // Whether OnEnable ran last (rather than OnDisable), so hooks come in pairs.
    bool enableHookRan = false;
    // In the hook lists: started, and OnEnable ran last.
    bool running = false;
    // Listed to start at the next start phase.
    bool startQueued = false;
    FrameHooks hooks = FrameHooks::All;
    bool hearsTriggers = true;
    bool hearsVisibility = true;
    bool watchesOwner = false;
    // This component's routines, in start order (owned by the scheduler).
    std::vector<RoutineEntry*> routines;
    unsigned long long creationSeq = 0;
    size_t treeIndex = 0; // where the tree lists it
};

} // namespace mk
