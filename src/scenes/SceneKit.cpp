#include "scenes/SceneKit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"

namespace mk {

static_assert(SceneKit::kScreenWidth == 1125);

SceneKit::SceneKit(Engine& engine, int layer) : engine(engine), layer(layer) {}

Camera* SceneKit::UiCamera(std::string_view name, CameraSees sees) {
    Camera* camera = Object(name, nullptr)->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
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
