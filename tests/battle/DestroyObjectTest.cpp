// An object told to go goes after that many seconds of game time, and not while paused.

#include "battle/DestroyObject.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <gtest/gtest.h>

namespace mk::test {
namespace {

TEST(DestroyObjectTest, GoesAfterItsDelayInGameTime) {
    Engine engine;
    GameObject* o = engine.CreateObject("Effect");
    DestroyObject* d = o->AddComponent<DestroyObject>();
    const Ref<GameObject> ref(o);
    engine.RunFrame(0.05f);
    d->SetDellaySeceond(1);
    for (int i = 0; i < 18; ++i)
        engine.RunFrame(0.05f);
    EXPECT_TRUE(ref);
    engine.GetTime().timeScale = 0;
    for (int i = 0; i < 40; ++i)
        engine.RunFrame(0.05f);
    EXPECT_TRUE(ref);
    engine.GetTime().timeScale = 1;
    for (int i = 0; i < 4; ++i)
        engine.RunFrame(0.05f);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace mk::test
