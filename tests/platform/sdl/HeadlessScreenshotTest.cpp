#ifdef MERGEKEEP_HAVE_SDL

// Runs the program headless with a script that dumps the scene and takes a screenshot, then
// checks the picture against the dump: widgets whose colour and place the dump gives must
// show that colour there.

#include "data/SceneDataTables.h"
#include "media/ArtBook.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mk {
namespace {

namespace fs = std::filesystem;

const fs::path kBinary = MERGEKEEP_BINARY_DIR;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgba; // packed 0xRRGGBBAA

    uint32_t Rgb(int x, int y) const { return rgba.at(static_cast<size_t>(y * width + x)) >> 8; }
};

bool NearRgb(uint32_t a, uint32_t b, int tolerance = 6) {
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) -
                     static_cast<int>((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

class HeadlessScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("mk-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs `scene` with the script lines, then "dump" and "screenshot" at the end.
    void Run(int scene, const std::string& lines) {
        const fs::path script = folder / "run.script";
        std::ofstream(script) << lines << "\ndump " << (folder / "scene.json").string()
                              << "\nscreenshot " << (folder / "shot.png").string() << "\n";
        const std::string command =
            (kBinary / "mergekeep").string() + " --headless --scene " + std::to_string(scene) +
            " --resources " + (kBinary / "resources").string() + " --script " + script.string() +
            " > " + (folder / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream out(folder / "out.txt");
        std::stringstream text;
        text << out.rdbuf();
        output = text.str();
        ASSERT_EQ(status, 0) << output;
        std::ifstream in(folder / "scene.json");
        ASSERT_TRUE(in) << "no dump";
        dump = nlohmann::json::parse(in);
        LoadPicture(folder / "shot.png");
    }

    void LoadPicture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        ASSERT_NE(loaded, nullptr) << "no screenshot: " << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        picture.width = s->w;
        picture.height = s->h;
        picture.rgba.resize(static_cast<size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&picture.rgba[static_cast<size_t>(y * s->w)],
                        static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
        SDL_FreeSurface(s);
    }

    const nlohmann::json& Object(const std::string& path) const {
        for (const nlohmann::json& o : dump["objects"])
            if (o["path"] == path)
                return o;
        ADD_FAILURE() << "no object " << path << " in the dump";
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }

    // A world point on screen, through the scene's camera (the first one in the dump).
    SDL_Point ToScreen(float x, float y) const {
        float size = 0;
        for (const nlohmann::json& o : dump["objects"])
            if (o.contains("camera")) {
                size = o["camera"]["size"].get<float>();
                break;
            }
        EXPECT_GT(size, 0);
        const float w = dump["screen"]["width"].get<float>();
        const float h = dump["screen"]["height"].get<float>();
        const float ppu = h / 2 / size;
        return {static_cast<int>(w / 2 + x * ppu), static_cast<int>(h / 2 - y * ppu)};
    }
    SDL_Point ScreenOf(const std::string& path, float dx = 0, float dy = 0) const {
        const nlohmann::json& p = Object(path)["position"];
        return ToScreen(p["x"].get<float>() + dx, p["y"].get<float>() + dy);
    }
    static uint32_t HexRgb(const std::string& rrggbbaa) {
        return static_cast<uint32_t>(std::stoul(rrggbbaa.substr(0, 6), nullptr, 16));
    }
    // How many different colours the picture has (a blank frame has one).
    int Colours() const {
        std::set<uint32_t> seen(picture.rgba.begin(), picture.rgba.end());
        return static_cast<int>(seen.size());
    }
    // Pixels within a box around a point that are close to white (text).
    int WhiteNear(SDL_Point c, int halfW, int halfH) const {
        int n = 0;
        for (int y = std::max(0, c.y - halfH); y < std::min(picture.height, c.y + halfH); ++y)
            for (int x = std::max(0, c.x - halfW); x < std::min(picture.width, c.x + halfW); ++x)
                n += NearRgb(picture.Rgb(x, y), 0xffffff, 40);
        return n;
    }

    SdlRuntime runtime;
    fs::path folder;
    std::string output;
    nlohmann::json dump;
    Picture picture;
};

TEST_F(HeadlessScreenshotTest, GalleryShowsEveryPictureWithItsName) {
    Run(11, "frames 3");
    EXPECT_EQ(picture.width, dump["screen"]["width"].get<int>());
    EXPECT_EQ(picture.height, dump["screen"]["height"].get<int>());
    EXPECT_GT(Colours(), 500) << "the gallery is drawn in many colours";

    // Every picture of the art book has a cell showing it, named after it.
    Resources resources;
    resources.SetRoot(kBinary / "resources");
    SceneDataResult tables =
        SceneDataTables::Read(resources.LoadText(SceneDataTables::kResourcePath));
    ASSERT_TRUE(tables.Ok()) << tables.error;
    const std::vector<std::string> names = ArtBook::AllNames(tables.tables.towerBottomName);
    for (const std::string& name : names) {
        const nlohmann::json& cell = Object("/UI/Grid/Content/" + name + "/Picture");
        ASSERT_TRUE(cell.contains("sprite")) << name;
        EXPECT_EQ(cell["sprite"]["name"], name);
        EXPECT_EQ(Object("/UI/Grid/Content/" + name + "/Name")["label"]["text"], name);
    }

    // The first cell, top-left: its back just inside its corner, its picture in the middle
    // (art, not the back), its name in white below.
    const std::string first = "/UI/Grid/Content/" + names.front();
    const uint32_t back = HexRgb(Object(first + "/Back")["sprite"]["color"]);
    const SDL_Point corner = ScreenOf(first + "/Back", -125, 140);
    EXPECT_TRUE(NearRgb(picture.Rgb(corner.x, corner.y), back))
        << std::hex << picture.Rgb(corner.x, corner.y);
    const SDL_Point middle = ScreenOf(first + "/Picture");
    EXPECT_FALSE(NearRgb(picture.Rgb(middle.x, middle.y), back, 20));
    EXPECT_GT(WhiteNear(ScreenOf(first + "/Name"), 60, 10), 30);

    // The header with its title.
    const SDL_Point header = ScreenOf("/UI/Header", -500, 0);
    EXPECT_TRUE(
        NearRgb(picture.Rgb(header.x, header.y), HexRgb(Object("/UI/Header")["sprite"]["color"])));
    EXPECT_GT(WhiteNear(ScreenOf("/UI/Title"), 200, 20), 200);
    EXPECT_EQ(output.find("no picture named"), std::string::npos) << output;
}

TEST_F(HeadlessScreenshotTest, GalleryScrollsAndCutsItsGridBelowTheHeader) {
    Run(11, "frames 2\ndrag @270,800 @270,200 0.3\nwait 1");
    const nlohmann::json& scroll = Object("/UI/Grid")["scroll"];
    EXPECT_GT(scroll["y"].get<float>(), 0.0f);
    // The header still covers the top: the cells that went up are cut off below it.
    const uint32_t header = HexRgb(Object("/UI/Header")["sprite"]["color"]);
    const SDL_Point top = ScreenOf("/UI/Header", -500, -80);
    EXPECT_TRUE(NearRgb(picture.Rgb(top.x, top.y), header));
}

TEST_F(HeadlessScreenshotTest, DemoSceneShowsItsWidgetsWhereTheyAre) {
    Run(10, "frames 3");
    EXPECT_GT(Colours(), 20);
    // The two drop boxes are flat colour: their colour at their place.
    for (const char* box : {"/UI/LeftBox", "/UI/RightBox"}) {
        const nlohmann::json& o = Object(box);
        ASSERT_TRUE(o.contains("sprite")) << box;
        const SDL_Point p = ScreenOf(box, 0, -60);
        EXPECT_TRUE(NearRgb(picture.Rgb(p.x, p.y), HexRgb(o["sprite"]["color"])))
            << box << " " << std::hex << picture.Rgb(p.x, p.y);
    }
    // The counter's text is drawn at the counter.
    EXPECT_GT(WhiteNear(ScreenOf("/UI/Counter"), 120, 20), 100);
}

} // namespace
} // namespace mk

#endif
