#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk::test {

// Writes every hook it hears into a shared journal as "name:Hook".
class Journal {
public:
    void Add(std::string line) { lines.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines; }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines)
            n += l == line ? 1 : 0;
        return n;
    }
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
};

class HookRecorder : public Component {
public:
    HookRecorder(Journal& journal, std::string name, int startOrder = 0)
        : journal(journal), name(std::move(name)), order(startOrder) {}

    int StartOrder() const override { return order; }
    void OnCreate() override { journal.Add(name + ":Create"); }
    void OnStart() override { journal.Add(name + ":Start"); }
    void OnEnable() override { journal.Add(name + ":Enable"); }
    void OnDisable() override { journal.Add(name + ":Disable"); }
    void OnUpdate() override { journal.Add(name + ":Update"); }
    void OnFixedStep() override { journal.Add(name + ":Fixed"); }
    void OnLateUpdate() override { journal.Add(name + ":Late"); }
    void OnDestroy() override { journal.Add(name + ":Destroy"); }

private:
    Journal& journal;
    std::string name;
    int order;
};

// A headless engine stepped with a fixed frame time, with the log kept off the console.
class EngineHarness : public ::testing::Test {
protected:
    EngineHarness() {
        Log::SetConsole(false);
        Log::ClearRecord();
    }
    ~EngineHarness() override { Log::SetConsole(true); }

    void Frames(int count, float frameTime = 1.0f / 60) {
        for (int i = 0; i < count; ++i)
            engine.RunFrame(frameTime);
    }
    // Runs frames until `seconds` of real time have passed at `frameTime` each.
    void Seconds(float seconds, float frameTime = 1.0f / 60) {
        Frames(static_cast<int>(seconds / frameTime + 0.5f), frameTime);
    }

    // Declared before the engine so hooks run by the engine's teardown can still write it.
    Journal journal;
    Engine engine;
};

} // namespace mk::test
