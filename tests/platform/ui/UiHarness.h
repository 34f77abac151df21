#pragma once

#include "platform/EngineHarness.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRouter.h"

#include <string>

namespace mk::test {

// Counts the UI messages its object hears.
class TapCounter : public Component {
public:
    int taps = 0;
    int presses = 0;
    int releases = 0;
    void OnTap() override { ++taps; }
    void OnPress(bool down) override { ++(down ? presses : releases); }
};

// An engine with the router attached and one UI camera at the origin whose size makes one
// world unit one screen pixel on the 540x960 screen: world (x, y) is screen (270 + x, 480 - y).
class UiHarness : public EngineHarness {
protected:
    UiHarness() {
        engine.SetInputRouter(&router);
        GameObject* camObject = engine.CreateObject("UICamera");
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 480;
        camera->uiEvents = true;
    }

    static Vector2 Screen(float worldX, float worldY) { return {270 + worldX, 480 - worldY}; }

    // A sprite of `w` x `h` at world (x, y) with a box collider of the same size.
    GameObject* Box(std::string name, float x, float y, float w, float h, int depth = 0,
                    GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->SetPosition({x, y, 0});
        auto* s = o->AddComponent<Sprite>();
        s->size = {w, h};
        s->depth = depth;
        o->AddComponent<BoxCollider2D>()->size = {w, h};
        return o;
    }

    void Tap(Vector2 p) {
        engine.GetInput().PushTouchDown(0, p);
        engine.GetInput().PushTouchUp(0, p);
        Frames(2);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void DragFinger(Vector2 from, Vector2 to, int steps = 4, int id = 0) {
        Input& in = engine.GetInput();
        in.PushTouchDown(id, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            in.PushTouchMove(id, from + (to - from) * t);
            Frames(1);
        }
        in.PushTouchUp(id, to);
        Frames(1);
    }

    UiRouter router;
    Camera* camera = nullptr;
};

} // namespace mk::test
