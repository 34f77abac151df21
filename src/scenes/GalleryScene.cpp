/*
 * Builds a scrolling picture gallery: a header across the top and, below it, a grid with one
 * captioned cell for each art name. The tower bottom names are read from the scene data tables
 * first; ArtBook turns them into the full list, which gives both the count in the title and the
 * cells. The cells hang under a content object that the grid lays out and the scroll view moves.
 */
#include "scenes/GalleryScene.h"

#include "data/SceneDataTables.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "scenes/ArtBook.h"

#include <string>
#include <vector>

namespace mk {

namespace {

// The interface camera shows 2000 units top to bottom (1125 across on a 9:16 screen).
constexpr float kCameraSize = 1000;
constexpr float kViewWidth = 1125;
constexpr float kHeaderHeight = 170;
// What the header leaves of the screen: 2 * 1000 - 170 = 1830 units, so between five and six rows
// of cells show at once.
constexpr float kViewHeight = 2 * kCameraSize - kHeaderHeight;
constexpr int kPerLine = 4;
constexpr float kCell = kViewWidth / kPerLine; // 281 units
constexpr float kCellHeight = 320;

// A table that does not read costs only the bottom names: the fault is logged and the gallery is
// still built from the names ArtBook gives for an empty list.
std::vector<std::string> BottomNames(Engine& engine) {
    SceneDataResult tables =
        SceneDataTables::Read(engine.GetResources().LoadText(SceneDataTables::kResourcePath));
    if (!tables.Ok()) {
        Log::Error("the gallery has no tower bottom names: " + tables.error);
        return {};
    }
    return tables.tables.towerBottomName;
}

Sprite* AddSprite(Engine& engine, std::string_view name, GameObject* parent, Vector2 at,
                  Vector2 size, std::string_view picture, Color color, int depth) {
    GameObject* o = engine.CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y, 0});
    Sprite* s = o->AddComponent<Sprite>();
    s->size = size;
    s->spriteName = picture;
    s->color = color;
    s->depth = depth;
    return s;
}

Label* AddLabel(Engine& engine, std::string_view name, GameObject* parent, Vector2 at, Vector2 size,
                std::string_view text, float fontSize, int depth) {
    GameObject* o = engine.CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y, 0});
    Label* l = o->AddComponent<Label>();
    l->size = size;
    l->text = text;
    l->fontSize = fontSize;
    // Picture names vary in length, so a long one shrinks to its box instead of running into the
    // next cell.
    l->overflow = Label::Overflow::Shrink;
    l->depth = depth;
    return l;
}

} // namespace

void BuildGalleryScene(Engine& engine) {
    GameObject* cameraObject = engine.CreateObject("Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->uiEvents = true;

    const std::vector<std::string> bottoms = BottomNames(engine);
    const std::vector<std::string> names = ArtBook::AllNames(bottoms);

    GameObject* ui = engine.CreateObject("UI");
    const float headerY = kCameraSize - kHeaderHeight / 2;
    // Depths 10 and 11 lie over the cells' 0 to 2, so the header covers a row that scrolls up to
    // it.
    AddSprite(engine, "Header", ui, {0, headerY}, {kViewWidth, kHeaderHeight}, "",
              Color::FromHex("16202B"), 10);
    AddLabel(engine, "Title", ui, {0, headerY + 25}, {kViewWidth - 60, 70},
             "Art gallery: " + std::to_string(names.size()) + " pictures", 56, 11);
    AddLabel(engine, "Hint", ui, {0, headerY - 42}, {kViewWidth - 60, 40},
             "drag or scroll to see them all", 30, 11)
        ->color = Color::FromHex("9FB3C8");

    // The scroll view fills the screen below the header; its collider takes the presses that
    // start a scroll anywhere in it.
    GameObject* view = engine.CreateObject("Grid", ui);
    // Half the header's height down: the view runs from -1000 to 830, where the header (830 to
    // 1000) begins.
    const float viewY = -kHeaderHeight / 2;
    view->SetLocalPosition({0, viewY, 0});
    ScrollView* scroll = view->AddComponent<ScrollView>();
    scroll->movement = ScrollView::Movement::Vertical;
    scroll->viewSize = {kViewWidth, kViewHeight};
    view->AddComponent<BoxCollider2D>()->size = {kViewWidth, kViewHeight};

    GameObject* content = engine.CreateObject("Content", view);
    // The first cell's centre sits half a cell in from the view's top-left corner.
    content->SetLocalPosition({-kViewWidth / 2 + kCell / 2, kViewHeight / 2 - kCellHeight / 2, 0});
    scroll->SetContent(content);
    GridLayout* grid = content->AddComponent<GridLayout>();
    grid->cellWidth = kCell;
    grid->cellHeight = kCellHeight;
    grid->maxPerLine = kPerLine;

    for (const std::string& name : names) {
        GameObject* cell = engine.CreateObject(name, content);
        AddSprite(engine, "Back", cell, {0, 0}, {kCell - 14, kCellHeight - 14}, "",
                  Color::FromHex("2A3A4C"), 0);
        // The picture spans -77 to 133 in the cell and the name -146 to -102, so the two never
        // overlap.
        AddSprite(engine, "Picture", cell, {0, 28}, {kCell - 50, kCellHeight - 110}, name,
                  Color::White(), 1);
        AddLabel(engine, "Name", cell, {0, -kCellHeight / 2 + 36}, {kCell - 24, 44}, name, 26, 2);
    }
    // Called once every cell is a child of the content, since the cells are created without a
    // place of their own.
    grid->Reposition();
}

} // namespace mk
