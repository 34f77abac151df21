#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneTree.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Input.h"
#include "platform/ui/VisibilityTracker.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class AudioBackend;
class Camera;
class GameObject;

// Delivers the frame's UI messages (press, release, tap, drag) from the input state.
class InputRouter {
public:
    virtual ~InputRouter() = default;
    virtual void RouteInput(Engine& engine) = 0;
};

// Draws the frame when a renderer is attached.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Render(Engine& engine) = 0;
};

// The engine: owns the scene tree and every service, and runs one frame in a fixed order.
// Game code reaches it through its components; there is no global engine.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `realDelta` seconds of real time.
    void RunFrame(float realDelta);
    // Whether a frame is running (its hooks, messages and routines).
    bool InFrame() const { return inFrame; }

    SceneTree& Tree() { return tree; }
    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    Input& GetInput() { return input; }
    Physics2D& Physics() { return physics; }
    RoutineScheduler& Routines() { return routines; }
    SceneManager& Scenes() { return scenes; }
    ObjectTemplates& Templates() { return templates; }
    Resources& GetResources() { return resources; }
    Random& GetRandom() { return random; }
    VisibilityTracker& Visibility() { return visibility; }
    AudioBackend& Audio() { return *audio; }
    void SetAudio(std::unique_ptr<AudioBackend> backend);

    // Shorthands over the scene tree.
    GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    // The same into `out` (cleared first): a caller that keeps `out` allocates nothing.
    void FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    GameObject* Find(std::string_view path) const;

    // Cameras in draw order (lowest depth first); registered by Camera itself.
    const std::vector<Camera*>& Cameras() const { return cameras; }
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void SortCameras();

    // The screen in pixels, and pixels per screen point (display density).
    Vector2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2 pixels) { screenSize = pixels; }
    float DisplayDensity() const { return displayDensity; }
    void SetDisplayDensity(float d) { displayDensity = d; }

    // A failure the game cannot go on from, such as its own data being broken. The first
    // reason is kept; front ends decide what to do (a headless run ends with an error, a
    // window keeps showing what the game shows).
    void ReportFatal(std::string_view reason);
    const std::string& FatalError() const { return fatalError; }

    void SetInputRouter(InputRouter* router) { inputRouter = router; }
    void SetRenderer(FrameRenderer* r) { renderer = r; }

private:
    void ProcessInput();
    void RunPendingStarts();
    void RunFixedSteps();
    void RunUpdates();
    void ResumeRoutines();
    void RunLateUpdates();
    void SendVisibilityEvents();
    void FlushDestroysAndLoadScene();
    void Render();

    Time time;
    Input input;
    SceneTree tree;
    RoutineScheduler routines;
    Physics2D physics;
    SceneManager scenes;
    ObjectTemplates templates;
    Resources resources;
    Random random;
    VisibilityTracker visibility;
    std::unique_ptr<AudioBackend> audio;
    std::vector<Camera*> cameras;
    Vector2 screenSize{540, 960};
    float displayDensity = 1;
    std::string fatalError;
    InputRouter* inputRouter = nullptr;
    FrameRenderer* renderer = nullptr;
    bool inFrame = false;
};

} // namespace mk
