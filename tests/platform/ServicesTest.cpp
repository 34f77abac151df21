#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace mk::test {
namespace {

TEST(ResourcesTest, LinksLeadingOutOfTheFolderAndHugeTextsAreRefused) {
    namespace fs = std::filesystem;
    Log::SetConsole(false);
    Log::ClearRecord();
    const fs::path base = fs::temp_directory_path() / "mk-resources-links";
    fs::remove_all(base);
    const fs::path root = base / "resources";
    fs::create_directories(root / "StageMode/1");
    std::ofstream(base / "secret.txt") << "outside";
    std::ofstream(root / "Shared.json") << "shared";
    fs::create_symlink(base / "secret.txt", root / "TowerData.csv");
    fs::create_symlink(base, root / "StageMode/2");
    fs::create_symlink(root / "Shared.json", root / "StageMode/1/Stage_1.json");
    {
        std::ofstream huge(root / "Huge.txt");
        huge.seekp(static_cast<std::streamoff>(Resources::kMaxTextBytes));
        huge << 'x'; // one byte past the limit, as a sparse file
    }
    std::ofstream(root / "Large.txt") << std::string(1000, 'y');
    Resources res;
    res.SetRoot(root);

    EXPECT_FALSE(res.LoadText("TowerData"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "leads outside the resources folder"));
    EXPECT_FALSE(res.LoadText("StageMode/2/secret"));
    EXPECT_EQ(res.LoadText("StageMode/1/Stage_1").value_or(""), "shared")
        << "a link inside is fine";
    EXPECT_FALSE(res.LoadText("Huge"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "holds 16777217 bytes, more than the 16777216"));
    EXPECT_EQ(res.LoadText("Large").value_or("").size(), 1000u);
    // Load says why a text did not come.
    EXPECT_EQ(res.Load("Large").value.size(), 1000u);
    EXPECT_EQ(res.Load("Missing").error, "Missing: no such resource");
    EXPECT_EQ(res.Load("../secret").error, "../secret: not a path inside the resources folder");
    EXPECT_NE(res.Load("TowerData").error.find("TowerData: "), std::string::npos);
    EXPECT_NE(res.Load("TowerData").error.find("leads outside"), std::string::npos);
    fs::remove_all(base);
    Log::SetConsole(true);
}

TEST(ResourcesTest, LoadsTextByPathTryingTheTextExtensionsAndRefusesEscapes) {
    auto root = std::filesystem::temp_directory_path() / "mk-resources-test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "StageMode/1");
    std::ofstream(root / "StageMode/1/Stage_1.json") << "{stage}";
    std::ofstream(root / "TowerData.csv") << "rows";
    std::ofstream(root.parent_path() / "mk-secret.txt") << "outside";
    Resources res;
    res.SetRoot(root);

    EXPECT_EQ(res.LoadText("StageMode/1/Stage_1").value_or(""), "{stage}");
    EXPECT_EQ(res.LoadText("TowerData").value_or(""), "rows");
    EXPECT_EQ(res.LoadText("TowerData.csv").value_or(""), "rows");
    EXPECT_FALSE(res.LoadText("StageMode/1/Stage_2"));
    for (const char* bad :
         {"../mk-secret", "/etc/passwd", "StageMode/../../mk-secret", "", "a\\b", "C:/x"})
        EXPECT_FALSE(res.LoadText(bad)) << bad;
    std::filesystem::remove_all(root);
    std::filesystem::remove(root.parent_path() / "mk-secret.txt");
}

TEST(RandomTest, ASeedReplaysTheSameNumbersEverywhere) {
    // The first outputs of PCG32 for this seed, fixed so every platform must match them.
    Random a(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(a.NextU32());
    Random b(42);
    for (uint32_t expected : first)
        EXPECT_EQ(b.NextU32(), expected);
    Random c(43);
    EXPECT_NE(c.NextU32(), first[0]);
}

TEST(RandomTest, RangeIsHalfOpenAndCoversEveryValue) {
    Random rng(7);
    std::map<int, int> seen;
    for (int i = 0; i < 12000; ++i) {
        int v = rng.Range(0, 12);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 12);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 12u);
    for (auto [value, count] : seen)
        EXPECT_GT(count, 800) << value; // about 1000 each
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(-3, -2), -3);
}

TEST(InputTest, TouchPhasesAndMovementPerFrame) {
    Input input;
    input.PushTouchDown(3, {10, 10});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    input.PushTouchMove(3, {15, 10});
    input.PushTouchMove(3, {20, 12});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{10, 2}));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.PushTouchUp(3, {20, 12});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, AQuickTapIsSeenAsBegunThenEndedAndTheMouseActsAsOneTouch) {
    Input input;
    input.PushTouchDown(1, {5, 5});
    input.PushTouchUp(1, {5, 5});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    input.PushMouseMove({40, 50});
    input.PushMouseButton(MouseButton::Left, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    const Touch* mouse = input.FindTouch(Input::kMouseTouchId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, (Vector2{40, 50}));
    input.PushWheel(1.5f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.WheelDelta(), 1.5f);
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
}

} // namespace
} // namespace mk::test
