#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace mk {

namespace {
// Waits compare game time with a microsecond of slack, so that frame times that add up to
// a wait's length (sixty frames of 1/60 s for a one-second wait) end it on time.
constexpr double kWaitSlack = 1e-6;
} // namespace

void Wait::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->Suspend(h.promise(), kind, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->Suspend(h.promise(), WakeKind::NextFrame, 0);
}

RoutineScheduler::RoutineScheduler(const Time& time) : time(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries)
        if (e->handle)
            e->handle.destroy();
}

void RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle)
        return;
    handle.promise().scheduler = this;
    auto entry = std::make_unique<Entry>();
    entry->owner = &owner;
    entry->name = name;
    entry->handle = handle;
    Entry& e = *entry;
    entries.push_back(std::move(entry));
    owner.routines.push_back(&e);
    Resume(e);
}

void RoutineScheduler::Suspend(Routine::promise_type& p, WakeKind kind, float seconds) const {
    p.wakeKind = kind;
    p.suspendedInStep = stepIndex;
    switch (kind) {
    case WakeKind::GameTime:
        p.wakeAt = time.GameTime() + seconds;
        break;
    case WakeKind::UnscaledTime:
        p.wakeAt = time.UnscaledTime() + seconds;
        break;
    case WakeKind::NextFrame:
        p.wakeAt = static_cast<double>(time.FrameCount());
        break;
    }
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p) const {
    // A wait that began during this step waits at least until the next one.
    if (inStep && p.suspendedInStep == stepIndex)
        return false;
    switch (p.wakeKind) {
    case WakeKind::GameTime:
        return time.GameTime() + kWaitSlack >= p.wakeAt;
    case WakeKind::UnscaledTime:
        return time.UnscaledTime() + kWaitSlack >= p.wakeAt;
    case WakeKind::NextFrame:
        return static_cast<double>(time.FrameCount()) > p.wakeAt;
    }
    return false;
}

void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.dead || e.handle.done())
        End(e);
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead)
        return;
    e.dead = true;
    ++deadEntries;
    std::erase(e.owner->routines, &e);
    // A routine that stops itself is still inside resume(): its frame goes when it suspends.
    if (!e.running)
        End(e);
}

void RoutineScheduler::End(Entry& e) {
    if (!e.handle)
        return;
    if (e.handle.done() && e.handle.promise().error) {
        try {
            std::rethrow_exception(e.handle.promise().error);
        } catch (const std::exception& ex) {
            Log::Error("routine '" + e.name + "' on " + e.owner->Owner().Path() +
                       " failed: " + ex.what());
        } catch (...) {
            Log::Error("routine '" + e.name + "' on " + e.owner->Owner().Path() + " failed");
        }
    }
    Routine::Handle h = std::exchange(e.handle, {});
    Kill(e);
    h.destroy();
}

void RoutineScheduler::Stop(Component& owner, std::string_view name) {
    // One at a time from the front: ending a routine destroys its frame, whose locals may
    // stop or start routines of this component.
    for (;;) {
        auto it = std::find_if(owner.routines.begin(), owner.routines.end(),
                               [&](const Entry* e) { return e->name == name; });
        if (it == owner.routines.end())
            return;
        Kill(**it);
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    while (!owner.routines.empty())
        Kill(*owner.routines.front());
}

int RoutineScheduler::CountRunning(const Component& owner, std::string_view name) const {
    return static_cast<int>(std::count_if(owner.routines.begin(), owner.routines.end(),
                                          [&](const Entry* e) { return e->name == name; }));
}

size_t RoutineScheduler::Count() const {
    return entries.size() - deadEntries;
}

void RoutineScheduler::ResumeStep() {
    ++stepIndex;
    inStep = true;
    // Routines started during the step are not visited: they ran their first step already.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (!e.dead && IsDue(e.handle.promise()))
            Resume(e);
    }
    inStep = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (deadEntries == 0)
        return;
    size_t before = entries.size();
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->handle; });
    deadEntries -= before - entries.size();
}

} // namespace mk
