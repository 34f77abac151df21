#include "scenes/SceneKit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScreenAnchor.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenScale.h"

#include <map>

namespace mk {

static_assert(SceneKit::kScreenWidth == 1125);

namespace {

// `text` with "{n}" made `number`.
std::string Numbered(std::string_view text, std::string_view number) {
    std::string out(text);
    if (number.empty())
        return out;
    for (size_t at = out.find("{n}"); at != std::string::npos; at = out.find("{n}", at))
        out.replace(at, 3, number);
    return out;
}

} // namespace

SceneKit::SceneKit(Engine& engine, int layer) : engine(engine), layout(&NoLayout()), layer(layer) {}

SceneKit::SceneKit(Engine& engine, const UiLayout& layout, int layer)
    : engine(engine), layout(&layout), layer(layer) {}

const UiLayout& SceneKit::NoLayout() {
    static const UiLayout none;
    return none;
}

Loaded<UiLayout> SceneKit::ReadLayout(Engine& engine, std::string_view screen) {
    const Resources& resources = engine.GetResources();
    constexpr std::string_view kTheme = "ui/Theme";
    const Loaded<std::string> themeText = resources.Load(kTheme);
    if (!themeText.Ok()) {
        Loaded<UiLayout> failed;
        failed.error = themeText.error;
        return failed;
    }
    Loaded<UiLayout> theme = UiLayout::Read(themeText.value, kTheme);
    if (!theme.Ok())
        return theme;
    const std::string path = "ui/" + std::string(screen);
    const Loaded<std::string> text = resources.Load(path);
    if (!text.Ok()) {
        Loaded<UiLayout> failed;
        failed.error = text.error;
        return failed;
    }
    return UiLayout::Read(text.value, path, &theme.value);
}

GameObject* SceneKit::Build(std::string_view path, GameObject* parent, std::string_view name,
                            std::string_view number) {
    const UiLayout::Entry* top = layout->Find(path);
    if (top == nullptr) {
        faults.push_back("the interface has no " + std::string(path));
        const size_t slash = path.rfind('/');
        return Object(name.empty() ? path.substr(slash == std::string_view::npos ? 0 : slash + 1)
                                   : name,
                      parent);
    }
    GameObject* root = Object(name.empty() ? top->Name() : name, parent, top->at);
    BuildEntry(*top, root, number);
    std::map<std::string, GameObject*, std::less<>> made{{top->path, root}};
    for (const UiLayout::Entry* e : layout->Below(path)) {
        const std::string_view up = std::string_view(e->path).substr(0, e->path.rfind('/'));
        auto it = made.find(up);
        GameObject* o = Object(e->Name(), it != made.end() ? it->second : root, e->at);
        BuildEntry(*e, o, number);
        made.emplace(e->path, o);
    }
    return root;
}

GameObject* SceneKit::BuildOne(std::string_view path, GameObject* parent) {
    const UiLayout::Entry* e = layout->Find(path);
    if (e == nullptr)
        return Build(path, parent);
    GameObject* o = Object(e->Name(), parent, e->at);
    BuildEntry(*e, o, {});
    return o;
}

GameObject* SceneKit::PartObject(GameObject* from, std::string_view path) {
    if (GameObject* o = from != nullptr ? from->FindChild(path) : nullptr)
        return o;
    faults.push_back("the interface has no " + std::string(path) + " under " +
                     (from != nullptr ? from->Name() : std::string("nothing")));
    return Object(path, from);
}

void SceneKit::ReportFaults(const LoadStatus& read) {
    std::string fault = read.error;
    if (fault.empty() && !faults.empty())
        fault = faults.front() +
                (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)" : "");
    if (fault.empty())
        return;
    Log::Error("interface: " + fault);
    engine.ReportFatal("interface: " + fault);
}

void SceneKit::BuildEntry(const UiLayout::Entry& e, GameObject* o, std::string_view number) {
    using K = UiLayout::Kind;
    if (!e.tag.empty())
        o->SetTag(e.tag);
    switch (e.kind) {
    case K::Object:
        break;
    case K::Sprite:
        AddSprite(o, e.size, e.colour, e.depth, Numbered(e.picture, number))->pivot = e.pivot;
        break;
    case K::Label: {
        Label* l = AddLabel(o, e.size, Numbered(e.text, number), e.fontSize, e.depth, e.fit);
        l->color = e.colour;
        l->alignment = e.align;
        l->pivot = e.pivot;
        break;
    }
    case K::Button: {
        AddSprite(o, e.size, e.colour, e.depth,
                  Numbered(e.picture.empty() ? e.button.picture : e.picture, number));
        o->AddComponent<BoxCollider2D>()->size = e.size;
        o->AddComponent<Button>();
        const Vector2 box = e.captionSize.value_or(e.size - e.button.inset);
        Label* caption = AddLabel(Object("Caption", o, e.captionAt), box, Numbered(e.text, number),
                                  e.captionFont.value_or(e.button.fontSize), e.depth + 1, e.fit);
        caption->color = e.button.caption;
        break;
    }
    case K::Bar: {
        auto* bar = o->AddComponent<ProgressBar>();
        bar->size = e.size;
        bar->depth = e.depth;
        bar->backgroundSprite = e.back;
        bar->foregroundSprite = e.fill;
        break;
    }
    case K::Popup: {
        auto* tween = o->AddComponent<TweenScale>();
        tween->from = {e.popup.from, e.popup.from, 1};
        tween->to = {1, 1, 1};
        tween->duration = e.popup.duration;
        tween->curve = e.popup.curve;
        o->SetLocalScale(tween->from);
        o->SetActive(false);
        break;
    }
    case K::Panel: {
        if (e.panel.border) {
            const float pad = 2 * e.panel.pad;
            AddSprite(Object("Border", o), {e.size.x + pad, e.size.y + pad}, *e.panel.border,
                      e.depth - 1);
        }
        AddSprite(o, e.size, e.panel.colour, e.depth, e.panel.picture);
        break;
    }
    }
    // Taps on a panel do not fall through to what lies under it.
    if (e.collider || e.kind == K::Panel)
        if (o->GetComponent<BoxCollider2D>() == nullptr)
            o->AddComponent<BoxCollider2D>()->size = e.size;
    if (e.anchor != ScreenAnchor::Centre || e.growWidth || e.growHeight) {
        auto* anchor = o->AddComponent<ScreenAnchor>();
        anchor->edges = e.anchor;
        anchor->growWidth = e.growWidth;
        anchor->growHeight = e.growHeight;
        anchor->design = {kScreenWidth, kScreenHeight};
    }
    if (!e.active)
        o->SetActive(false);
}

Camera* SceneKit::UiCamera(std::string_view name, CameraSees sees) {
    Camera* camera = Object(name, nullptr)->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->designAspect = kScreenWidth / kScreenHeight;
    camera->uiEvents = true;
    if (sees == CameraSees::KitLayer) {
        camera->cullingMask = 1u << layer;
    }
    return camera;
}

GameObject* SceneKit::Object(std::string_view name, GameObject* parent, Vector2 at) {
    GameObject* o = engine.CreateObject(name, parent);
    o->SetLayer(layer);
    o->SetLocalPosition({at.x, at.y, 0});
    return o;
}

Sprite* SceneKit::AddSprite(GameObject* object, Vector2 size, Color colour, int depth,
                            std::string_view picture) {
    Sprite* s = object->AddComponent<Sprite>();
    s->size = size;
    s->spriteName = picture;
    s->color = colour;
    s->depth = depth;
    return s;
}

Label* SceneKit::AddLabel(GameObject* object, Vector2 size, std::string_view text, float fontSize,
                          int depth, Label::Overflow overflow) {
    Label* l = object->AddComponent<Label>();
    l->size = size;
    l->text = text;
    l->fontSize = fontSize;
    l->overflow = overflow;
    l->depth = depth;
    return l;
}

Button* SceneKit::AddButton(std::string_view name, GameObject* parent, Vector2 at, Vector2 size,
                            std::string_view caption, Color colour, int depth) {
    GameObject* o = Object(name, parent, at);
    AddSprite(o, size, colour, depth);
    o->AddComponent<BoxCollider2D>()->size = size;
    Button* b = o->AddComponent<Button>();
    AddLabel(Object("Caption", o), {size.x - 30, size.y - 20}, caption, kButtonFontSize, depth + 1);
    return b;
}

ScrollGrid SceneKit::AddScrollGrid(GameObject* object, Vector2 view, Vector2 cell, int perLine) {
    ScrollGrid made;
    made.scroll = object->AddComponent<ScrollView>();
    made.scroll->viewSize = view;
    object->AddComponent<BoxCollider2D>()->size = view;
    GameObject* content =
        Object("Content", object, {-view.x / 2 + cell.x / 2, view.y / 2 - cell.y / 2});
    made.scroll->SetContent(content);
    made.grid = content->AddComponent<GridLayout>();
    made.grid->cellWidth = cell.x;
    made.grid->cellHeight = cell.y;
    made.grid->maxPerLine = perLine;
    return made;
}

} // namespace mk
