/*
 * Builds a fixed header and, below it, a vertically scrolling grid with one cell per art book
 * picture. The tower bottom names are read first because the art book takes them to list its
 * pictures; that list then gives both the count in the title and the cells. The grid is positioned
 * once, after the last cell has been added.
 */
#include "scenes/dev/GalleryScene.h"

#include "data/SceneDataTables.h"
#include "media/ArtBook.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "scenes/SceneKit.h"

#include <string>
#include <vector>

namespace mk {

namespace {

constexpr float kViewWidth = SceneKit::kScreenWidth;
constexpr float kHeaderHeight = 170;
constexpr float kViewHeight = SceneKit::kScreenHeight - kHeaderHeight;
constexpr int kPerLine = 4;
constexpr float kCell = kViewWidth / kPerLine; // 281 units
constexpr float kCellHeight = 320;

// When the tables can't be read, this logs the error and returns an empty list, so the gallery is
// still built from whatever names the art book gives without bottoms.
std::vector<std::string> BottomNames(Engine& engine) {
    SceneDataResult tables =
        SceneDataTables::Read(engine.GetResources().LoadText(SceneDataTables::kResourcePath));
    if (!tables.Ok()) {
        Log::Error("the gallery has no tower bottom names: " + tables.error);
        return {};
    }
    return tables.tables.towerBottomName;
}

} // namespace

void BuildGalleryScene(Engine& engine) {
    // The gallery stays on the default layer, under a camera that sees every layer.
    SceneKit kit(engine, SceneKit::kDefaultLayer);
    kit.UiCamera("Camera", SceneKit::CameraSees::AllLayers);

    const std::vector<std::string> bottoms = BottomNames(engine);
    const std::vector<std::string> names = ArtBook::AllNames(bottoms);

    GameObject* ui = kit.Object("UI", nullptr);
    // With a camera size of 1000 the centre is 1000 - 85 = 915, so the header spans 830 to 1000,
    // and the scroll view, lowered by the same 85, ends at 830.
    const float headerY = SceneKit::kCameraSize - kHeaderHeight / 2;
    kit.AddSprite(kit.Object("Header", ui, {0, headerY}), {kViewWidth, kHeaderHeight},
                  Color::FromHex("16202B"), 10);
    kit.AddLabel(kit.Object("Title", ui, {0, headerY + 25}), {kViewWidth - 60, 70},
                 "Art gallery: " + std::to_string(names.size()) + " pictures", 56, 11);
    kit.AddLabel(kit.Object("Hint", ui, {0, headerY - 42}), {kViewWidth - 60, 40},
                 "drag or scroll to see them all", 30, 11)
        ->color = Color::FromHex("9FB3C8");

    // The scroll view fills the screen below the header.
    GameObject* view = kit.Object("Grid", ui, {0, -kHeaderHeight / 2});
    const ScrollGrid scroll =
        kit.AddScrollGrid(view, {kViewWidth, kViewHeight}, {kCell, kCellHeight}, kPerLine);
    scroll.scroll->movement = ScrollView::Movement::Vertical;
    GameObject* content = &scroll.grid->Owner();

    for (const std::string& name : names) {
        GameObject* cell = kit.Object(name, content);
        kit.AddSprite(kit.Object("Back", cell), {kCell - 14, kCellHeight - 14},
                      Color::FromHex("2A3A4C"), 0);
        kit.AddSprite(kit.Object("Picture", cell, {0, 28}), {kCell - 50, kCellHeight - 110},
                      Color::White(), 1, name);
        // The picture is 210 high and centred 28 up, so it ends at -77; the name's top is at -160
        // + 36 + 22 = -102, leaving 25 units between them.
        kit.AddLabel(kit.Object("Name", cell, {0, -kCellHeight / 2 + 36}), {kCell - 24, 44}, name,
                     26, 2);
    }
    scroll.grid->Reposition();
}

} // namespace mk
