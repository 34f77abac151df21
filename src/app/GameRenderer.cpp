/*
 * Joins the art book to the scene renderer and computes two animator states' poses from the time
 * alone.
 */
#include "app/GameRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mk {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
} // namespace

GameRenderer::GameRenderer(RenderCanvas& canvas, const std::filesystem::path& resources)
    : book(resources / "art"),
      renderer(
          canvas, [this](std::string_view name) { return book.Svg(name); }, resources / kFontFile) {
    renderer.SetPose("Wait", &WaitPose);
    renderer.SetPose("Attack", &AttackPose);
}

SceneRenderer::Pose GameRenderer::WaitPose(float t) {
    SceneRenderer::Pose pose;
    // At 0.6 s the cosine is -1, giving the full 0.06.
    pose.lift = 0.06f * (0.5f - 0.5f * std::cos(2 * kPi * t / 1.2f));
    return pose;
}

SceneRenderer::Pose GameRenderer::AttackPose(float t) {
    SceneRenderer::Pose pose;
    // At 0.225 s the phase is 0.5, so the scale peaks at 1.15.
    const float phase = std::fmod(std::max(t, 0.0f), 0.45f) / 0.45f;
    pose.scale = 1 + 0.15f * std::sin(kPi * phase);
    return pose;
}

} // namespace mk
