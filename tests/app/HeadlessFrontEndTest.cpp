/*
 * Runs the headless loop over a bare engine with one probe component and no script, and checks the
 * two ways such a run ends here: a fatal failure or the last frame asked for. The probe counts its
 * own updates, which shows how many frames really ran.
 */
#include "app/HeadlessFrontEnd.h"
#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

// Reports a fatal failure in its frame number `at`.
class FailsAt : public Component {
public:
    explicit FailsAt(int at) : at(at) {}
    int frames = 0;
    void OnUpdate() override {
        // The count goes up before the comparison, so frames are numbered from 1: with 3 the third
        // update fails, and with -1 none does.
        if (++frames == at)
            GetEngine().ReportFatal("the table is broken");
    }

private:
    int at;
};

TEST(HeadlessFrontEndTest, AFatalFailureEndsARunWithoutAScriptAtOnce) {
    Log::SetConsole(false);
    Engine engine;
    auto* probe = engine.CreateObject("Probe")->AddComponent<FailsAt>(3);
    AppOptions options;
    options.headless = true;
    options.frames = 100;
    HeadlessFrontEnd headless;
    EXPECT_EQ(headless.Run(engine, options, nullptr), CommandLine::kExitFailed);
    // Three updates out of the 100 allowed: no further frame ran after the failing one.
    EXPECT_EQ(probe->frames, 3);
    EXPECT_EQ(engine.FatalError(), "the table is broken");

    engine.ReportFatal("a later failure");
    EXPECT_EQ(engine.FatalError(), "the table is broken") << "the first reason is kept";
    Log::SetConsole(true);
}

TEST(HeadlessFrontEndTest, WithoutAFailureTheFramesRunOut) {
    Engine engine;
    auto* probe = engine.CreateObject("Probe")->AddComponent<FailsAt>(-1);
    AppOptions options;
    options.headless = true;
    options.frames = 5;
    HeadlessFrontEnd headless;
    EXPECT_EQ(headless.Run(engine, options, nullptr), CommandLine::kExitOk);
    EXPECT_EQ(probe->frames, 5);
}

} // namespace
} // namespace mk
