#pragma once

#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class Component;
class Time;

// One running routine: kept by the scheduler in start order, and listed by its component so
// that stopping touches only that component's routines.
struct RoutineEntry {
    Component* owner = nullptr;
    std::string name;
    Routine::Handle handle;
    bool running = false; // inside resume(): its frame must not be destroyed now
    bool dead = false;
};

// Owns every running timed routine, in start order, and resumes them once a frame.
// A routine belongs to a component; the component's death or its object's deactivation
// ends it (see Component). Resumption order is start order, so runs replay the same.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();

    // Runs the routine's first step at once, up to its first wait, then keeps it.
    void Start(Component& owner, std::string_view name, Routine routine);
    // Stops every running instance of `name` on `owner`.
    void Stop(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    int CountRunning(const Component& owner, std::string_view name) const;
    size_t Count() const;

    // The frame's resumption step: resumes every routine whose wait is over. A routine that
    // began waiting during this step is not resumed again in it.
    void ResumeStep();

    // Called by the awaitables when a routine suspends.
    void Suspend(Routine::promise_type& promise, WakeKind kind, float seconds) const;

private:
    using Entry = RoutineEntry;

    bool IsDue(const Routine::promise_type& p) const;
    void Resume(Entry& e);
    // Stops it: it leaves its component's list now; its frame goes once it is not running.
    void Kill(Entry& e);
    void End(Entry& e);
    void Compact();

    const Time& time;
    std::vector<std::unique_ptr<Entry>> entries;
    size_t deadEntries = 0;
    unsigned long long stepIndex = 0;
    bool inStep = false;
};

} // namespace mk
