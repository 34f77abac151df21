#pragma once

#include "platform/core/Engine.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureAtlas.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mk {

class Camera;
class Label;
class ParticleEffect;
class ProgressBar;
class RenderCanvas;
class Sprite;
class Widget;

// Draws the scene: for each camera in draw order, the shown widgets of the active objects on
// the layers it sees, by widget draw order, at their world place, scale and rotation, tinted,
// faded and cut to their scroll views; then that camera's particle bursts. Sprites come from
// the art (SVG drawn at their size on screen), labels from the bundled font, bars from their
// two parts. An animator's state shows as a motion of its object, by the pose curve given
// for that state's name (SetPose); a state without one stands still.
//
// The same renderer draws the window and the offscreen canvas of headless runs. Pictures,
// texts and the flat colour of an accelerated renderer come from one texture atlas, so a
// frame drawn in depth order goes out in few draw calls without anything drawn out of order.
class SceneRenderer : public FrameRenderer {
public:
    struct Counts {
        int widgets = 0; // drawn, of any kind
        int sprites = 0;
        int labels = 0;
        int bars = 0;
        int placeholders = 0; // sprites whose picture is missing
        int particles = 0;    // bursts
        int culled = 0;       // outside the screen or their clip area
        // The frame's draws as a GL renderer sends them (SdlPainter::DrawCounts): calls of
        // one texture and one clip each, and changes of texture between them.
        int draws = 0;
        int drawCalls = 0;
        int textureBinds = 0;
        double pixelsDrawn = 0; // the draws' areas on screen, overlaps counted each time
    };
    // How an animator state moves its object: a size factor about the object's position and
    // a lift as a fraction of the object's height on screen (positive is up).
    struct Pose {
        float scale = 1;
        float lift = 0;
    };

    SceneRenderer(RenderCanvas& canvas, SpriteCache::SvgSource art,
                  const std::filesystem::path& fontFile);

    // Starts the canvas's frame, draws the scene and ends the frame of the caches. The
    // window presents afterwards.
    void Render(Engine& engine) override;
    // Draws the scene over what the canvas holds.
    void Draw(Engine& engine);

    // How a state moves its object at `stateSeconds` (game seconds since the state began).
    using PoseCurve = Pose (*)(float stateSeconds);
    // Gives the state `state` its curve (replacing an earlier one); nullptr takes it away.
    void SetPose(std::string_view state, PoseCurve curve);
    // The pose of `state`: still when it has no curve.
    Pose PoseOf(std::string_view state, float stateSeconds) const;

    TextCache& Texts() { return texts; }
    TextureAtlas& Atlas() { return atlas; }
    SpriteCache& Sprites() { return sprites; }
    const Counts& LastCounts() const { return counts; }

private:
    struct View; // one camera's mapping from world to screen
    void Collect(Engine& engine);
    void DrawWidget(const View& view, Widget& widget);
    void DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint);
    void DrawPicture(std::string_view name, const ScreenQuad& quad, float fill, Color tint);
    void DrawLabel(const Label& label, const ScreenQuad& quad, Color tint);
    void DrawBar(const ProgressBar& bar, const ScreenQuad& quad, float alpha);
    void DrawBurst(const View& view, const ParticleEffect& effect);
    // The widget's quad on screen, moved by the animator above it; sets poseScale.
    ScreenQuad Place(const View& view, const Widget& widget);
    void SetClip(const std::optional<SDL_Rect>& clip);

    RenderCanvas& canvas;
    std::vector<std::pair<std::string, PoseCurve>> poses; // few: searched in order
    TextureAtlas atlas;                                   // before what keeps pieces of it
    SdlPainter painter;
    SpriteCache sprites;
    TextCache texts;
    Counts counts;
    std::vector<Widget*> widgets;           // shown, in draw order
    std::vector<ParticleEffect*> particles; // with live particles
    std::optional<SDL_Rect> currentClip;
    float poseScale = 1; // the animator's size factor of the widget being drawn
    Vector2 screen;
};

} // namespace mk
