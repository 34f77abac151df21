/*
 * Swaps one scene's objects for another's, either on a deferred request or at once. LoadScene only
 * notes the index, a later request replacing an earlier one, and PerformPendingLoad carries it
 * out; LoadNow goes straight to Load when no frame or load is in progress.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mk {

SceneManager::SceneManager(Engine& engine) : engine(engine) {}

void SceneManager::Register(int index, std::string name, SceneBuilder builder) {
    scenes[index] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int index) {
    if (!Has(index)) {
        Log::Error("no scene with index " + std::to_string(index));
        return;
    }
    pending = index;
}

void SceneManager::PerformPendingLoad() {
    if (!pending)
        return;
    int index = *pending;
    // Cleared before loading, so a LoadScene call made by the new scene's builder stays pending
    // for the next call.
    pending.reset();
    Load(index);
}

bool SceneManager::LoadNow(int index) {
    if (engine.InFrame() || loading) {
        Log::Error("scene " + std::to_string(index) +
                   " not loaded at once: a hook cannot unload the scene it runs in; "
                   "LoadScene loads it at the end of the frame");
        return false;
    }
    return Load(index);
}

bool SceneManager::Load(int index) {
    auto it = scenes.find(index);
    if (it == scenes.end()) {
        Log::Error("no scene with index " + std::to_string(index));
        return false;
    }
    loading = true;
    engine.Tree().DestroyAllExceptKept();
    // Set after the old objects' OnDestroy hooks and before the builder, so each sees the index of
    // its own scene.
    current = index;
    Log::Debug("scene " + std::to_string(index) + " (" + it->second.name + ") loaded");
    {
        CreationBatch batch(engine.Tree());
        it->second.builder(engine);
    }
    // Cleared only after the batch has closed, so hooks run by its closing are refused by LoadNow
    // too.
    loading = false;
    return true;
}

std::string SceneManager::CurrentName() const {
    auto it = scenes.find(current);
    return it == scenes.end() ? std::string{} : it->second.name;
}

} // namespace mk
