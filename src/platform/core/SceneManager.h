#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace mk {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

// Scenes by index, each made by a builder. A load takes effect at the end of the frame:
// every object not kept across loads is disabled and destroyed, then the new scene's
// builder runs in one creation batch and its objects start at the beginning of the next frame.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);

    void Register(int index, std::string name, SceneBuilder builder);
    bool Has(int index) const { return scenes.count(index) != 0; }
    // Requests a load at the end of the current frame; an unknown index is an error line.
    void LoadScene(int index);
    // Loads at once; for the first scene of a run, before any frame. Refused (an error line,
    // false) from inside a frame or another load: the objects running the hook that asked
    // would be destroyed under it. Use LoadScene there.
    bool LoadNow(int index);
    void PerformPendingLoad();

    int CurrentIndex() const { return current; }
    std::string CurrentName() const;
    bool HasPendingLoad() const { return pending.has_value(); }

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Engine& engine;
    std::map<int, Entry> scenes;
    bool Load(int index);

    std::optional<int> pending;
    int current = -1;
    bool loading = false;
};

} // namespace mk
