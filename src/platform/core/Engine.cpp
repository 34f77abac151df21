#include "platform/core/Engine.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"

#include <algorithm>

namespace mk {

Engine::Engine()
    : tree(*this), routines(time), scenes(*this), audio(std::make_unique<RecordingAudioBackend>()) {
}

Engine::~Engine() {
    // Objects go first: their OnDestroy hooks may still reach the services.
    tree.DestroyEverything();
}

void Engine::SetAudio(std::unique_ptr<AudioBackend> backend) {
    audio = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

// The frame, in the order every part of the game relies on.
void Engine::RunFrame(float realDelta) {
    // Cleared however the frame ends, a hook's exception included.
    struct FrameScope {
        bool& flag;
        explicit FrameScope(bool& f) : flag(f) { flag = true; }
        ~FrameScope() { flag = false; }
    } scope(inFrame);
    time.BeginFrame(realDelta);
    ProcessInput();              // 1 touches and mouse, then UI messages
    RunPendingStarts();          // 2 OnStart of components whose objects are active
    RunFixedSteps();             // 3 OnFixedStep, then the trigger step, per fixed step
    RunUpdates();                // 4 OnUpdate
    ResumeRoutines();            // 5 timed routines whose waits are over
    RunLateUpdates();            // 6 OnLateUpdate
    SendVisibilityEvents();      // 7 visuals entering or leaving the cameras' view
    FlushDestroysAndLoadScene(); // 8 queued destroys, then a requested scene load
    Render();                    // 9 when a renderer is attached
}

void Engine::ProcessInput() {
    input.BeginFrame();
    if (inputRouter)
        inputRouter->RouteInput(*this);
}

void Engine::RunPendingStarts() {
    tree.RunPendingStarts();
}

void Engine::RunFixedSteps() {
    while (time.TakeFixedStep()) {
        tree.RunHook(FrameHooks::FixedStep);
        physics.TriggerStep();
    }
}

void Engine::RunUpdates() {
    tree.RunHook(FrameHooks::Update);
}

void Engine::ResumeRoutines() {
    routines.ResumeStep();
}

void Engine::RunLateUpdates() {
    tree.RunHook(FrameHooks::LateUpdate);
}

void Engine::SendVisibilityEvents() {
    visibility.Update(cameras, screenSize);
}

void Engine::FlushDestroysAndLoadScene() {
    tree.FlushDestroys();
    scenes.PerformPendingLoad();
}

void Engine::Render() {
    if (renderer)
        renderer->Render(*this);
}

GameObject* Engine::CreateObject(std::string_view name, GameObject* parent) {
    return tree.CreateObject(name, parent);
}

void Engine::Destroy(GameObject* object) {
    tree.Destroy(object);
}

GameObject* Engine::Instantiate(std::string_view templateName, GameObject* parent) {
    return templates.Instantiate(*this, templateName, parent);
}

std::vector<GameObject*> Engine::FindWithTag(std::string_view tag) const {
    return tree.FindWithTag(tag);
}

void Engine::FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    tree.FindWithTag(tag, out);
}

GameObject* Engine::Find(std::string_view path) const {
    return tree.Find(path);
}

void Engine::ReportFatal(std::string_view reason) {
    if (fatalError.empty())
        fatalError = reason.empty() ? std::string("unknown failure") : std::string(reason);
}

void Engine::AddCamera(Camera& camera) {
    cameras.push_back(&camera);
    SortCameras();
}

void Engine::RemoveCamera(Camera& camera) {
    std::erase(cameras, &camera);
}

void Engine::SortCameras() {
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

} // namespace mk
