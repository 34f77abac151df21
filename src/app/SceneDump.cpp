/*
 * Builds JSON from the live objects of the engine and looks values up in it. Scene writes the
 * clock, scene and screen, then flattens the object tree into one array with an entry from Object
 * for each. Object reads a fixed set of widgets and gathers what the components dump themselves,
 * which State converts. Property and Text need only a finished entry, not the engine: the first
 * finds a value, the second makes it comparable text.
 */
#include "app/SceneDump.h"

#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

namespace mk {

using nlohmann::json;

namespace {

// The parent goes in before its children: a root A with children B and C, where B holds D, gives
// A, B, D, C. The nesting survives only in each entry's path and childCount.
void AddObjectTree(const GameObject& o, json& out) {
    out.push_back(SceneDump::Object(o));
    for (const GameObject* child : o.Children())
        AddObjectTree(*child, out);
}

// A list is converted item by item through this same function, so lists may nest. The lambda names
// json as its return type because std::visit needs one type for all alternatives.
json Value(const DumpValue& v) {
    return std::visit(
        [](const auto& x) -> json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, DumpValue::List>) {
                json list = json::array();
                for (const DumpValue& item : x)
                    list.push_back(Value(item));
                return list;
            } else {
                return x;
            }
        },
        v.Get());
}

// A float as the dump writes every number with a fraction.
json Num(float f) {
    // Handing the float straight to json would widen it to double and print 0.3f as
    // 0.30000001192092896.
    return Value(DumpValue(f));
}

json Vector(Vector3 v) {
    return {{"x", Num(v.x)}, {"y", Num(v.y)}, {"z", Num(v.z)}};
}

} // namespace

json SceneDump::Scene(Engine& engine) {
    const Time& time = engine.GetTime();
    json dump;
    dump["frame"] = time.FrameCount();
    dump["time"] = time.GameTime();
    dump["unscaledTime"] = time.UnscaledTime();
    dump["timeScale"] = Num(time.timeScale);
    dump["scene"] = {{"index", engine.Scenes().CurrentIndex()},
                     {"name", engine.Scenes().CurrentName()}};
    dump["screen"] = {{"width", Num(engine.ScreenSize().x)},
                      {"height", Num(engine.ScreenSize().y)}};
    // Starts as an array so that a scene without objects gives [] and not null.
    json objects = json::array();
    for (const GameObject* root : engine.Tree().Roots())
        AddObjectTree(*root, objects);
    dump["objects"] = std::move(objects);
    return dump;
}

json SceneDump::Object(const GameObject& o) {
    json e;
    e["path"] = o.Path();
    e["name"] = o.Name();
    e["tag"] = o.Tag();
    e["layer"] = o.Layer();
    e["activeSelf"] = o.ActiveSelf();
    e["active"] = o.ActiveInHierarchy();
    e["childCount"] = o.Children().size();
    e["position"] = Vector(o.Position());
    // A widget the object lacks leaves its key out altogether; Property relies on that to tell "no
    // such widget" from a disabled one.
    if (const Label* l = o.GetComponent<Label>())
        e["label"] = {{"text", l->text}, {"enabled", l->Enabled()}, {"color", l->color.ToHex()}};
    if (const Sprite* s = o.GetComponent<Sprite>())
        e["sprite"] = {
            {"name", s->spriteName}, {"enabled", s->Enabled()}, {"color", s->color.ToHex()}};
    if (const ProgressBar* b = o.GetComponent<ProgressBar>())
        e["bar"] = {{"value", Num(b->value)}, {"enabled", b->Enabled()}};
    if (const Button* b = o.GetComponent<Button>())
        e["button"] = {{"enabled", b->IsEnabled()}};
    if (const Collider2D* c = o.GetComponent<Collider2D>())
        e["collider"] = {{"enabled", c->Enabled()}};
    if (const Tween* t = o.GetComponent<Tween>())
        e["tween"] = {
            {"playing", t->IsPlaying()}, {"forward", t->IsForward()}, {"factor", Num(t->Factor())}};
    if (const DragItem* d = o.GetComponent<DragItem>())
        e["drag"] = {{"draggable", d->draggable}, {"dragging", d->IsDragging()}};
    if (const ScrollView* v = o.GetComponent<ScrollView>())
        e["scroll"] = {{"x", Num(v->ScrollFraction(ScrollView::Axis::X))},
                       {"y", Num(v->ScrollFraction(ScrollView::Axis::Y))},
                       {"enabled", v->Enabled()}};
    if (const Camera* c = o.GetComponent<Camera>())
        e["camera"] = {
            {"size", Num(c->orthographicSize)}, {"depth", c->Depth()}, {"enabled", c->Enabled()}};
    // All components write into one shared writer, so their keys land side by side in a single
    // "state" object, and an object whose components write nothing gets no such key.
    DumpWriter state;
    for (const auto& c : o.Components())
        c->DumpState(state);
    if (!state.Empty())
        e["state"] = State(state);
    return e;
}

json SceneDump::State(const DumpWriter& state) {
    json out = json::object();
    // If two entries carry the same key, the later one replaces the earlier.
    for (const DumpWriter::Entry& entry : state.Entries())
        out[entry.key] = Value(entry.value);
    return out;
}

std::optional<json> SceneDump::Property(const json& entry, std::string_view property) {
    // Follows one key per dot: "label.text" steps into "label", then "text". Only objects are
    // entered, so list items cannot be reached, and an empty path gives the whole entry.
    auto at = [&](std::string_view dotted) -> std::optional<json> {
        const json* node = &entry;
        while (!dotted.empty()) {
            size_t dot = dotted.find('.');
            std::string key(dotted.substr(0, dot));
            // This check must come first: operator[] on a const json has undefined behaviour for a
            // missing key.
            if (!node->is_object() || !node->contains(key))
                return std::nullopt;
            node = &(*node)[key];
            dotted = dot == std::string_view::npos ? std::string_view() : dotted.substr(dot + 1);
        }
        return *node;
    };
    // The order of the paths is the precedence. A value of false or null still counts as found, so
    // a disabled label answers false and the sprite is not asked.
    auto first = [&](std::initializer_list<std::string_view> paths) -> std::optional<json> {
        for (std::string_view p : paths)
            if (std::optional<json> v = at(p))
                return v;
        return std::nullopt;
    };
    // Short names are matched before paths, so "sprite" gives the sprite's name and not the whole
    // "sprite" object.
    if (property == "text")
        return at("label.text");
    if (property == "sprite")
        return at("sprite.name");
    if (property == "value")
        return at("bar.value");
    if (property == "color")
        return first({"sprite.color", "label.color"});
    if (property == "enabled")
        return first({"label.enabled", "sprite.enabled", "bar.enabled", "button.enabled",
                      "collider.enabled"});
    return at(property);
}

std::string SceneDump::Text(const json& value) {
    // Returned directly because dump() would add quotes and escapes.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer())
        return value.dump();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // A whole float loses its fraction, so 2.0 compares as "2". The bound keeps the cast
        // within long long; larger values, infinities and NaN fail this test and go on to the
        // general format.
        if (std::abs(d) < 1e15 && d == std::floor(d))
            return std::to_string(static_cast<long long>(d));
        return NumberText::FormatGeneral(static_cast<float>(d));
    }
    // Null becomes "null"; objects and arrays become compact JSON.
    return value.dump();
}

} // namespace mk
