// Pinch and wheel zoom of the board camera, and the hiding of board pieces outside the
// selected chapter's map.

#include "battle/PitchZoom.h"
#include "battle/Map.h"
#include "data/DataManager.h"
#include "data/SceneDataTables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace mk::test {
namespace {

// Neither the pinch test nor the wheel test runs an engine frame: both call ApplyZoom directly, so
// the limits 600 and 1250 set in the constructor hold throughout. The chapter test does run a
// frame, and there the upper limit is replaced.
class BoardZoomTest : public ::testing::Test {
protected:
    BoardZoomTest() {
        camera = engine.CreateObject("BoardCamera")->AddComponent<Camera>();
        zoom = camera->Owner().AddComponent<PitchZoom>();
        zoom->minMax = {600, 1250};
        input.SetDevelopment(false);
    }

    // Fingers down at `from`, then moved to `to`, all in one frame of movement.
    void Fingers(const std::vector<Vector2>& from, const std::vector<Vector2>& to) {
        // Touch ids start at 1, and the moves below use the same numbering, so each move belongs
        // to the finger that went down at the same index.
        for (size_t i = 0; i < from.size(); ++i)
            input.PushTouchDown(static_cast<int>(i) + 1, from[i]);
        // The touches go down in one frame and move in the next, so ApplyZoom sees a movement that
        // has an earlier position to measure from.
        input.BeginFrame();
        for (size_t i = 0; i < to.size(); ++i)
            input.PushTouchMove(static_cast<int>(i) + 1, to[i]);
        input.BeginFrame();
    }

    // Declared before the engine and therefore destroyed after it, because the data manager living
    // in the engine is built over this store.
    MemoryPrefsStore store;
    Engine engine;
    Input input;
    Camera* camera = nullptr;
    PitchZoom* zoom = nullptr;
};

// The size changes by half the change in finger distance. Spreading from 300 to 400 is 100 more,
// so 1000 becomes 950. Near a limit the result is clamped: 620 would give 570 and stops at 600,
// while 1240 would give 1290 and stops at 1250.
TEST_F(BoardZoomTest, PinchChangesTheSizeByTheDistanceChangeWithinItsRange) {
    struct Case {
        const char* name;
        float startSize;
        std::vector<Vector2> from;
        std::vector<Vector2> to;
        float size;
    };
    const Case cases[] = {
        {"spread 300 to 400 zooms in by 50", 1000, {{0, 0}, {300, 0}}, {{0, 0}, {400, 0}}, 950},
        {"pinch 400 to 300 zooms out by 50", 1000, {{0, 0}, {400, 0}}, {{0, 0}, {300, 0}}, 1050},
        {"both fingers move", 1000, {{100, 100}, {100, 400}}, {{100, 50}, {100, 450}}, 950},
        {"never below the smallest", 620, {{0, 0}, {300, 0}}, {{0, 0}, {400, 0}}, 600},
        {"never above the chapter's largest", 1240, {{0, 0}, {400, 0}}, {{0, 0}, {300, 0}}, 1250},
        {"one finger does nothing", 1000, {{0, 0}}, {{300, 0}}, 1000},
        {"three fingers do nothing",
         1000,
         {{0, 0}, {300, 0}, {600, 0}},
         {{0, 0}, {400, 0}, {900, 0}},
         1000},
    };
    for (const Case& c : cases) {
        // The fingers of the previous case are never lifted, so a fresh Input keeps them from
        // counting in this one. The assignment replaces the whole object, which is why the
        // development flag is set again.
        input = Input();
        input.SetDevelopment(false);
        camera->orthographicSize = c.startSize;
        Fingers(c.from, c.to);
        zoom->ApplyZoom(input, *camera);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.name;
        EXPECT_FLOAT_EQ(zoom->orthoZoomSpeed, 0.5f) << c.name;
    }
}

TEST_F(BoardZoomTest, WheelZoomsOnlyOnDesktopAtItsOwnSpeed) {
    camera->orthographicSize = 1000;
    input.PushWheel(1);
    input.BeginFrame();
    zoom->ApplyZoom(input, *camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1000); // a phone has no wheel zoom

    // From here the wheel counts. A step of -2 takes 1000 down to 800, so one unit is worth 100;
    // had the ignored +1 been kept, the result would be 900. The later -5 would reach 300 and
    // stops at 600.
    input.SetDevelopment(true);
    input.PushWheel(-2);
    input.BeginFrame();
    zoom->ApplyZoom(input, *camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 800);
    EXPECT_FLOAT_EQ(zoom->orthoZoomSpeed, PitchZoom::kWheelZoomSpeed);
    input.PushWheel(-5);
    input.BeginFrame();
    zoom->ApplyZoom(input, *camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 600);
}

TEST_F(BoardZoomTest, TheLargestSizeComesFromTheSelectedChapter) {
    GameObject* dataObject = engine.CreateObject("Data");
    dataObject->SetActive(false);
    DataManager* data = dataObject->AddComponent<DataManager>(store);
    data->cameraMaxSize = {1000, 1250, 1500};
    data->selectChapter = 2;
    // The frame alone updates the limit, without ApplyZoom. Index 2 of the list gives 1500, which
    // differs from the 1250 set in the fixture, and the lower limit keeps its value.
    engine.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(zoom->minMax[1], 1500);
    EXPECT_FLOAT_EQ(zoom->minMax[0], 600);
}

class MapCullingTest : public ::testing::Test {
protected:
    MapCullingTest() {
        GameObject* dataObject = engine.CreateObject("Data");
        dataObject->SetActive(false);
        data = dataObject->AddComponent<DataManager>(store);
    }

    // Which of the columns (or rows) -8 .. 8 stay shown on a map of `w` x `h` cells.
    std::vector<int> Kept(int w, int h, bool byWidth, bool byHeight, bool alongColumns) {
        data->mapSize = {{w, h}};
        data->selectChapter = 0;
        std::vector<Map*> pieces;
        // Seventeen pieces, one for each number, so piece n sits at index n + 8. Only one axis is
        // numbered; the other keeps its default.
        for (int n = -8; n <= 8; ++n) {
            Map* map = engine.CreateObject("Piece")->AddComponent<Map>();
            (alongColumns ? map->xNum : map->yNum) = n;
            map->isWidth = byWidth;
            map->isHeight = byHeight;
            pieces.push_back(map);
        }
        // The pieces hide themselves during this frame, so their active state is read only
        // afterwards.
        engine.RunFrame(0.02f);
        std::vector<int> kept;
        for (int n = -8; n <= 8; ++n)
            if (pieces[static_cast<size_t>(n + 8)]->Owner().ActiveSelf())
                kept.push_back(n);
        for (Map* m : pieces)
            engine.Destroy(&m->Owner());
        // One more frame after the destroy calls, so that the next call in the same test starts
        // without these pieces.
        engine.RunFrame(0.02f);
        return kept;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int n = from; n <= to; ++n)
            out.push_back(n);
        return out;
    }

    MemoryPrefsStore store;
    Engine engine;
    DataManager* data = nullptr;
};

// The kept range runs from minus half the size to half the size less one, with the half in whole
// numbers. A width of 8 keeps -4 to 3; a width of 7 has the half 3 and keeps -3 to 2.
TEST_F(MapCullingTest, PiecesOutsideTheMapHideThemselves) {
    EXPECT_EQ(Kept(8, 12, true, false, true), Range(-4, 3));
    EXPECT_EQ(Kept(7, 12, true, false, true), Range(-3, 2)); // six columns, not seven
    EXPECT_EQ(Kept(8, 12, false, true, false), Range(-6, 5));
    // With both flags set the rows are still cut by the height, 5 / 2 = 2 giving -2 to 1, while
    // the default column number passes the width test.
    EXPECT_EQ(Kept(8, 5, true, true, false), Range(-2, 1));
    // A row tested only against the width, or a piece with neither flag, always stays.
    EXPECT_EQ(Kept(8, 5, true, false, false), Range(-8, 8));
    EXPECT_EQ(Kept(2, 2, false, false, true), Range(-8, 8));
}

} // namespace
} // namespace mk::test
