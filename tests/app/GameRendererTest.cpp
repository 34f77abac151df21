#ifdef MERGEKEEP_HAVE_SDL

#include "app/GameRenderer.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

// The game's animator states as the renderer draws them.
TEST(GameRendererTest, WaitBobsAttackPulsesAndBothStartStill) {
    // Attack: a quarter of the way into a pulse it is clearly larger.
    const SceneRenderer::Pose attack = GameRenderer::AttackPose(0.11f);
    EXPECT_GT(attack.scale, 1.1f);
    EXPECT_EQ(attack.lift, 0);
    EXPECT_EQ(GameRenderer::AttackPose(0).scale, 1);
    EXPECT_NEAR(GameRenderer::AttackPose(0.45f + 0.11f).scale, attack.scale, 1e-4) << "repeats";
    // Wait: half a bob up, the same size.
    EXPECT_GT(GameRenderer::WaitPose(0.6f).lift, 0.05f);
    EXPECT_EQ(GameRenderer::WaitPose(0.6f).scale, 1);
    EXPECT_EQ(GameRenderer::WaitPose(0).lift, 0);
}

} // namespace
} // namespace mk

#endif
