#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace mk {

class DumpWriter;
class Engine;
class GameObject;

// The scene as JSON, for scripts, bug reports and balance runs:
//
//   { "frame": 120, "time": 2, "unscaledTime": 2, "timeScale": 1,
//     "scene": { "index": 10, "name": "Demo" }, "screen": { "width": 540, "height": 960 },
//     "objects": [ { "path": "/UI/Counter", "name": "Counter", "tag": "", "layer": 5,
//                    "activeSelf": true, "active": true, "childCount": 0,
//                    "position": { "x": 0, "y": 800, "z": 0 },
//                    "label": { "text": "Taps: 0", "enabled": true, "color": "FFFFFFFF" },
//                    "state": { ... } }, ... ] }
//
// Objects come depth first from the roots in creation order, children in child order,
// inactive ones included. Each lists the first of each kind of widget it carries: "label"
// (text, enabled, color), "sprite" (name, enabled, color), "bar" (value, enabled), "button"
// (enabled), "collider" (enabled), "tween" (playing, forward, factor), "drag" (draggable,
// dragging), "scroll" (x, y as fractions, enabled), "camera" (size, depth, enabled); and under
// "state" whatever its components add through Component::DumpState. Every number with a
// fraction is a float at seven significant digits (0.3f is 0.3); a float that is not finite
// is null.
class SceneDump {
public:
    static nlohmann::json Scene(Engine& engine);
    static nlohmann::json Object(const GameObject& object);
    // What components wrote of their state, as the object's "state" entry.
    static nlohmann::json State(const DumpWriter& state);

    // A property of one object's entry for script checks: a dotted path into the entry
    // ("position.x", "label.text", "state.elixir"), or one of the short names: text
    // (label.text), sprite (sprite.name), value (bar.value), color (sprite.color, else
    // label.color), enabled (the first of label, sprite, bar, button, collider that the object
    // has). Nothing when the object has no such property.
    static std::optional<nlohmann::json> Property(const nlohmann::json& entry,
                                                  std::string_view property);
    // A value as a script compares it: strings as they are, whole numbers in decimal, other
    // numbers in the general number format, true/false, and anything else as JSON.
    static std::string Text(const nlohmann::json& value);
};

} // namespace mk
