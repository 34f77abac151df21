/*
 * Launches coin pictures towards a coin counter and moves each along a curve until it destroys
 * itself. Both entry points find the counter by its UIState, and the one given an object first
 * converts its position between cameras. Launch then works in the local space of the counter's
 * topmost ancestor, the parent of the new coins. Each coin carries its own points, delay and age,
 * so its flight no longer needs the counter.
 */
#include "data/CoinFly.h"

#include "data/CountingLabel.h"
#include "data/SoundManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

// The first live camera that draws `layer`.
const Camera* CameraOf(const Engine& engine, int layer) {
    for (const Camera* camera : engine.Cameras()) {
        if (camera->IsActiveAndEnabled() && camera->SeesLayer(layer)) {
            return camera;
        }
    }
    return nullptr;
}

GameObject& TopOf(GameObject& o) {
    GameObject* top = &o;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    return *top;
}

} // namespace

int CoinFly::CoinsFor(double amount) {
    // The floor of 1 keeps log10 away from zero and negative amounts. An amount of 10 gives 1.7,
    // cut to 1, so 2 coins; 100 gives 3.4, so 4 coins; 1000 gives 5.1, so 6.
    const double steps = std::floor(std::log10(std::max(amount, 1.0)) * 1.7);
    return std::clamp(1 + static_cast<int>(steps), 1, kMostCoins);
}

void CoinFly::ToCounter(UIState state, Vector3 from, int count) {
    if (CountingLabel* counter = CountingLabel::For(state)) {
        Launch(*counter, from, count);
    }
}

void CoinFly::ToCounterFrom(UIState state, const GameObject& source, int count) {
    CountingLabel* counter = CountingLabel::For(state);
    if (counter == nullptr) {
        return;
    }
    const Engine& engine = counter->GetEngine();
    const Camera* seen = CameraOf(engine, source.Layer());
    const Camera* shown = CameraOf(engine, counter->Owner().Layer());
    if (seen == nullptr || shown == nullptr) {
        return;
    }
    const Vector2 screen = engine.ScreenSize();
    const Vector3 p = source.Position();
    // The screen is the common ground of the two cameras: the point goes from the source's world
    // to the screen, then into the world of the counter's camera.
    const Vector2 at = shown->ScreenToWorld(seen->WorldToScreen({p.x, p.y}, screen), screen);
    Launch(*counter, {at.x, at.y, 0}, count);
}

void CoinFly::Launch(CountingLabel& counter, Vector3 from, int count) {
    GameObject& top = TopOf(counter.Owner());
    Engine& engine = counter.GetEngine();
    const Vector3 start = top.InverseTransformPoint(from);
    const Vector3 end = top.InverseTransformPoint(counter.LandingPoint());
    const Vector3 way = end - start;
    // Across the way, so the coins fan out on both sides of the straight line.
    const float length = std::max(1.0f, std::sqrt(way.x * way.x + way.y * way.y));
    // Swapping x and y and negating one turns the way by 90 degrees. The lower limit of 1 on the
    // length avoids a division by zero when start and end coincide.
    const Vector3 across{-way.y / length, way.x / length, 0};
    const int n = std::clamp(count, 1, kMostCoins);
    for (int i = 0; i < n; ++i) {
        GameObject* o = engine.CreateObject("FlyingCoin", &top);
        o->SetLayer(counter.Owner().Layer());
        auto* picture = o->AddComponent<Sprite>();
        picture->SetSpriteName("Icon_Coin");
        picture->size = {kCoinSize, kCoinSize};
        picture->depth = kDepth;
        auto* fly = o->AddComponent<CoinFly>();
        fly->start = start;
        fly->end = end;
        // Alternate sides, each a little wider than the one before.
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (0.12f + 0.05f * static_cast<float>(i));
        const Vector3 middle = start + way * 0.5f;
        // Coin 0 bends by 0.12 of the length to one side, coin 1 by 0.17 to the other, coin 2 by
        // 0.22 to the first side again.
        fly->bend = middle + across * (side * length);
        fly->delay = kStagger * static_cast<float>(i);
        fly->chimes = i == 0;
        fly->Place(0);
        picture->alpha = 0; // shows when its own flight starts
    }
}

void CoinFly::OnUpdate() {
    age += GetTime().UnscaledDeltaTime();
    // Negative while the coin still waits: coin 2 has a delay of 0.12 s, so it lands at 0.40 s.
    const float t = (age - delay) / kFlySeconds;
    if (t >= 1) {
        if (chimes) {
            SoundManager::Play(EffectClip::CoinGain);
        }
        GetEngine().Destroy(&Owner());
        return;
    }
    if (t < 0) {
        return;
    }
    if (Sprite* picture = Owner().GetComponent<Sprite>()) {
        picture->alpha = 1;
    }
    // Smooth off the mark and into the counter.
    Place(t * t * (3 - 2 * t));
}

void CoinFly::Place(float t) {
    const float u = 1 - t;
    // A quadratic Bezier curve: t = 0 gives start and t = 1 gives end. At t = 0.5 the weights are
    // 1/4, 1/2 and 1/4, so the coin is drawn towards bend without reaching it.
    const Vector3 p = start * (u * u) + bend * (2 * u * t) + end * (t * t);
    Owner().SetLocalPosition(p);
    // A little smaller as it reaches the counter.
    const float s = 1 - 0.35f * t;
    Owner().SetLocalScale({s, s, 1});
}

void CoinFly::DumpState(DumpWriter& out) const {
    out.Set("flyAge", age);
}

} // namespace mk
