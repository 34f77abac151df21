#ifdef MERGEKEEP_HAVE_SDL

#include "platform/sdl/SceneRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace mk {
namespace {

const std::filesystem::path kFont =
    std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources/fonts/DejaVuSans-Bold.ttf";

// A yellow disc on a transparent ground: its middle is yellow, its corners let the
// background through.
std::optional<std::string> Art(std::string_view name) {
    if (name == "Disc")
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                           R"(<circle cx="5" cy="5" r="5" fill="#ffd000"/></svg>)");
    return std::nullopt;
}

// A 200 x 400 pixel screen seen by a camera that shows one world unit per pixel, centred on
// the origin: world (x, y) is pixel (100 + x, 200 - y).
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::ClearRecord();
        ASSERT_TRUE(runtime.Ok());
        engine.SetScreenSize({200, 400});
        canvas = OffscreenCanvas::Create(200, 400);
        ASSERT_NE(canvas, nullptr);
        renderer = std::make_unique<SceneRenderer>(*canvas, Art, kFont);
        Camera* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
        camera->orthographicSize = 200;
    }
    void TearDown() override { Log::SetConsole(true); }

    Sprite* AddSprite(std::string_view name, Vector2 at, Vector2 size, std::string_view picture,
                      Color color = Color::White(), GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->SetLocalPosition({at.x, at.y, 0});
        Sprite* s = o->AddComponent<Sprite>();
        s->size = size;
        s->spriteName = picture;
        s->color = color;
        return s;
    }

    void Render() {
        engine.RunFrame(1.0f / 60);
        renderer->Render(engine);
        ASSERT_TRUE(canvas->ReadPixels(pixels, width, height));
    }
    // Pixel at a world point, RGBA packed.
    uint32_t At(float x, float y) const {
        const int px = static_cast<int>(100 + x);
        const int py = static_cast<int>(200 - y);
        return pixels.at(static_cast<size_t>(py * width + px));
    }
    static uint32_t Rgb(uint32_t rgba) { return rgba >> 8; }
    // True when the pixel's colour is near `rgb`.
    bool Near(float x, float y, uint32_t rgb, int tolerance = 24) const {
        const uint32_t p = Rgb(At(x, y));
        for (int shift = 0; shift <= 16; shift += 8) {
            const int a = static_cast<int>((p >> shift) & 0xff);
            const int b = static_cast<int>((rgb >> shift) & 0xff);
            if (std::abs(a - b) > tolerance)
                return false;
        }
        return true;
    }

    SdlRuntime runtime;
    Engine engine;
    std::unique_ptr<OffscreenCanvas> canvas;
    std::unique_ptr<SceneRenderer> renderer;
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(SceneRendererTest, SpritesLandWhereTheirObjectsAreInDrawOrder) {
    AddSprite("Disc", {-50, 100}, {40, 40}, "Disc");
    Sprite* under = AddSprite("Under", {50, -100}, {60, 60}, "", Color::FromHex("FF0000"));
    Sprite* over = AddSprite("Over", {50, -100}, {20, 20}, "", Color::FromHex("0000FF"));
    under->depth = 1;
    over->depth = 2;
    Render();
    EXPECT_TRUE(Near(-50, 100, 0xffd000));            // the disc's middle
    EXPECT_FALSE(Near(-50 - 19, 100 + 19, 0xffd000)); // its corner is transparent
    EXPECT_TRUE(Near(50, -100, 0x0000ff));            // higher depth on top
    EXPECT_TRUE(Near(50 + 25, -100, 0xff0000));       // the red square around it
    EXPECT_FALSE(Near(50 + 35, -100, 0xff0000));      // and no further
    EXPECT_EQ(renderer->LastCounts().sprites, 3);

    // Swapping depths puts red on top.
    under->depth = 3;
    Render();
    EXPECT_TRUE(Near(50, -100, 0xff0000));
}

TEST_F(SceneRendererTest, ScaleRotationAlphaAndLayersAreApplied) {
    Sprite* s = AddSprite("Bar", {0, 0}, {100, 10}, "", Color::FromHex("00FF00"));
    s->Owner().SetLocalRotation(90); // now 10 wide and 100 tall
    Sprite* faded = AddSprite("Faded", {-70, -150}, {20, 20}, "", Color::FromHex("FFFFFF"));
    faded->alpha = 0;
    Sprite* hidden = AddSprite("Hidden", {70, 150}, {20, 20}, "", Color::FromHex("FFFFFF"));
    hidden->Owner().SetLayer(5);
    engine.Find("/Camera")->GetComponent<Camera>()->cullingMask = 1u; // layer 0 only
    Sprite* big = AddSprite("Big", {70, -150}, {10, 10}, "", Color::FromHex("FF00FF"));
    big->Owner().SetLocalScale({3, 3, 1});
    Render();
    EXPECT_TRUE(Near(0, 40, 0x00ff00));
    EXPECT_FALSE(Near(40, 0, 0x00ff00));
    EXPECT_FALSE(Near(-70, -150, 0xffffff));
    EXPECT_FALSE(Near(70, 150, 0xffffff));
    EXPECT_TRUE(Near(70 + 13, -150, 0xff00ff));
}

TEST_F(SceneRendererTest, AMissingPictureShowsAMagentaFrame) {
    AddSprite("Lost", {0, 0}, {60, 60}, "NoSuchPicture");
    Render();
    EXPECT_TRUE(Near(-29, 0, 0xff00ff, 40));
    EXPECT_FALSE(Near(0, 0, 0xff00ff, 40));
    EXPECT_EQ(renderer->LastCounts().placeholders, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NoSuchPicture"));
}

TEST_F(SceneRendererTest, ScrollViewsCutTheirContent) {
    GameObject* view = engine.CreateObject("View");
    ScrollView* scroll = view->AddComponent<ScrollView>();
    scroll->viewSize = {100, 100};
    GameObject* content = engine.CreateObject("Content", view);
    AddSprite("Tall", {0, 0}, {60, 300}, "", Color::FromHex("FFFFFF"), content);
    Render();
    EXPECT_TRUE(Near(0, 45, 0xffffff));
    EXPECT_FALSE(Near(0, 60, 0xffffff));
    EXPECT_FALSE(Near(0, -60, 0xffffff));
}

TEST_F(SceneRendererTest, BarsFillFromTheLeft) {
    GameObject* o = engine.CreateObject("Health");
    ProgressBar* bar = o->AddComponent<ProgressBar>();
    bar->size = {100, 20};
    bar->backgroundColor = Color::FromHex("000000");
    bar->foregroundColor = Color::FromHex("00FF00");
    bar->SetValue(0.25f);
    Render();
    EXPECT_TRUE(Near(-40, 0, 0x00ff00));
    EXPECT_TRUE(Near(-10, 0, 0x000000));
    EXPECT_TRUE(Near(40, 0, 0x000000));
    EXPECT_EQ(renderer->LastCounts().bars, 1);
}

int CountBright(const std::vector<uint32_t>& pixels) {
    int n = 0;
    for (uint32_t p : pixels)
        n += ((p >> 24) & 0xff) > 200 && ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 200;
    return n;
}

TEST_F(SceneRendererTest, LabelsDrawTheirTextOnceAndReuseIt) {
    GameObject* o = engine.CreateObject("Title");
    Label* label = o->AddComponent<Label>();
    label->size = {180, 40};
    label->fontSize = 30;
    label->text = "Hello";
    Render();
    const int inked = CountBright(pixels);
    EXPECT_GT(inked, 150);
    EXPECT_EQ(renderer->Texts().RasterCount(), 1u);
    Render();
    Render();
    EXPECT_EQ(renderer->Texts().RasterCount(), 1u) << "unchanged text is not drawn again";
    label->alpha = 0.5f; // a fade is not a new text
    Render();
    EXPECT_EQ(renderer->Texts().RasterCount(), 1u);
    EXPECT_EQ(CountBright(pixels), 0);
    label->alpha = 1;
    label->color = Color::FromHex("FF0000"); // a colour is
    Render();
    EXPECT_EQ(renderer->Texts().RasterCount(), 2u);
    EXPECT_EQ(CountBright(pixels), 0);
    label->text = "Hello, world";
    label->color = Color::White();
    Render();
    EXPECT_EQ(renderer->Texts().RasterCount(), 3u);
    EXPECT_GT(CountBright(pixels), inked);
}

// Pictures and texts share one atlas page, so a frame of them drawn in depth order goes out
// as one call; a picture too tall for the page (a texture of its own), a flat colour of the
// software renderer or a change of clip starts another, and the order on screen is kept.
TEST_F(SceneRendererTest, PicturesAndTextsOfOnePageGoOutAsOneCall) {
    for (int i = 0; i < 6; ++i) {
        const float x = -75 + 30 * static_cast<float>(i);
        AddSprite("Disc" + std::to_string(i), {x, 100}, {24, 24}, "Disc")->depth = 2 * i;
        Label* label = engine.CreateObject("Count" + std::to_string(i))->AddComponent<Label>();
        label->Owner().SetLocalPosition({x, 60, 0});
        label->size = {28, 20};
        label->fontSize = 16;
        label->text = std::to_string(i);
        label->depth = 2 * i + 1;
    }
    Render();
    EXPECT_EQ(renderer->LastCounts().draws, 12);
    EXPECT_EQ(renderer->LastCounts().drawCalls, 1);
    EXPECT_EQ(renderer->LastCounts().textureBinds, 1);
    EXPECT_EQ(renderer->Atlas().Pages(), 1);

    // Under discs 3 to 5 and over discs 0 to 2: a red disc too large for a page.
    AddSprite("Big", {0, 0}, {600, 600}, "Disc", Color::FromHex("FF0000"))->depth = 5;
    Render();
    EXPECT_EQ(renderer->LastCounts().drawCalls, 3);
    EXPECT_EQ(renderer->LastCounts().textureBinds, 3);
    EXPECT_EQ(renderer->Atlas().OwnTextures(), 1);
    EXPECT_TRUE(Near(-75 + 90, 100, 0xffd000)) << "disc 3 is drawn over the big one";
    EXPECT_TRUE(Near(-75 + 30, 100, 0xff0000)) << "disc 1 is under it";

    // A flat colour on the software renderer is no draw from the page.
    AddSprite("Flat", {0, -150}, {20, 20}, "", Color::FromHex("00FF00"))->depth = 20;
    Render();
    EXPECT_EQ(renderer->LastCounts().drawCalls, 4);
    EXPECT_EQ(renderer->LastCounts().textureBinds, 3);

    // A disc cut to a scroll view, drawn right after the page's run: its clip starts a call
    // though its texture is the same.
    GameObject* view = engine.CreateObject("View");
    view->SetLocalPosition({0, -100, 0});
    view->AddComponent<ScrollView>()->viewSize = {100, 100};
    GameObject* content = engine.CreateObject("Content", view);
    AddSprite("Clipped", {0, 0}, {24, 24}, "Disc", Color::White(), content)->depth = 19;
    Render();
    EXPECT_EQ(renderer->LastCounts().drawCalls, 5);
    EXPECT_EQ(renderer->LastCounts().textureBinds, 3);
}

// Pieces given back to the atlas make room for new ones: labels whose text changes every
// frame keep to one page however long they run.
TEST_F(SceneRendererTest, ChangingTextsKeepToOnePage) {
    Label* label = engine.CreateObject("Timer")->AddComponent<Label>();
    label->size = {180, 60};
    label->fontSize = 50;
    for (int frame = 0; frame < 3000; ++frame) {
        label->text = "Time " + std::to_string(frame);
        engine.RunFrame(1.0f / 60);
        renderer->Render(engine);
    }
    EXPECT_EQ(renderer->Atlas().Pages(), 1);
    EXPECT_LE(renderer->Texts().Size(), TextCache::kKeepFrames + TextCache::kSweepFrames + 1);
}

TEST_F(SceneRendererTest, ShrinkingLabelsStayInsideTheirBox) {
    GameObject* o = engine.CreateObject("Long");
    Label* label = o->AddComponent<Label>();
    label->size = {100, 40};
    label->fontSize = 30;
    label->text = "A very long line of text";
    label->overflow = Label::Overflow::Shrink;
    Render();
    int outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < 48 || x > 152)
                outside += ((pixels[static_cast<size_t>(y * width + x)] >> 24) & 0xff) > 128;
    EXPECT_EQ(outside, 0);
    EXPECT_GT(CountBright(pixels), 50);
}

TEST_F(SceneRendererTest, AnimatorStatesMoveTheirObject) {
    Sprite* s = AddSprite("Tower", {0, 0}, {40, 40}, "", Color::FromHex("FFFFFF"));
    Animator* animator = s->Owner().AddComponent<Animator>();
    animator->Play("Idle");
    Render();
    EXPECT_FALSE(Near(0, 21, 0xffffff));
    EXPECT_FALSE(Near(21, 0, 0xffffff));

    // The states' motions are the game's data: here a pulse that grows from the start.
    renderer->SetPose("Pulse", [](float t) { return SceneRenderer::Pose{t > 0 ? 1.12f : 1, 0}; });
    renderer->SetPose("Bob", [](float t) { return SceneRenderer::Pose{1, t > 0 ? 0.06f : 0}; });
    animator->Play("Pulse");
    for (int i = 0; i < 7; ++i)
        engine.RunFrame(1.0f / 60); // 0.117 s in the state
    renderer->Render(engine);
    ASSERT_TRUE(canvas->ReadPixels(pixels, width, height));
    EXPECT_TRUE(Near(0, 21, 0xffffff));
    EXPECT_TRUE(Near(21, 0, 0xffffff));

    // The pulse is drawn from the picture made at the still size: no picture per frame.
    AddSprite("Disc", {60, 0}, {30, 30}, "Disc", Color::White(), &s->Owner());
    Render();
    const uint64_t made = renderer->Sprites().RasterCount();
    for (int i = 0; i < 10; ++i)
        Render();
    EXPECT_EQ(renderer->Sprites().RasterCount(), made);

    // A state given no curve, or whose curve was taken away, stands still.
    EXPECT_EQ(renderer->PoseOf("Idle", 0.6f).lift, 0);
    EXPECT_EQ(renderer->PoseOf("Bob", 0.6f).lift, 0.06f);
    renderer->SetPose("Bob", nullptr);
    EXPECT_EQ(renderer->PoseOf("Bob", 0.6f).lift, 0);
    animator->Play("Idle");
    Render();
    EXPECT_FALSE(Near(0, 21, 0xffffff));
}

TEST_F(SceneRendererTest, ParticleBurstsShowWhilePlaying) {
    GameObject* o = engine.CreateObject("Hit");
    ParticleEffect* effect = o->AddComponent<ParticleEffect>();
    Render();
    EXPECT_EQ(renderer->LastCounts().particles, 0);
    effect->Play();
    Render();
    EXPECT_EQ(renderer->LastCounts().particles, 1);
    int lit = 0;
    for (uint32_t p : pixels)
        lit += ((p >> 24) & 0xff) > 150 && ((p >> 16) & 0xff) > 100;
    EXPECT_GT(lit, 50);
    for (int i = 0; i < 40; ++i)
        engine.RunFrame(1.0f / 60);
    renderer->Render(engine);
    EXPECT_EQ(renderer->LastCounts().particles, 0) << "a burst ends after its duration";
}

} // namespace
} // namespace mk

#endif
