/*
 * Draws the active widgets and particle bursts, once for each active camera that sees their layer.
 * Render begins the frame, runs Draw and then ends the frame on both caches. Draw collects and
 * sorts, then DrawWidget places a widget, culls it, sets its clip and hands it to the method for
 * its kind. Two pieces of state pass between the steps: Place leaves the animator's scale in
 * `poseScale` for the drawing that follows, and `currentClip` mirrors the clip the painter has.
 * The painter is flushed before its counts are read.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/sdl/RenderCanvas.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

constexpr float kPi = 3.14159265f;

Color Times(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// A number in [0, 1) from two integers, the same on every run.
float Hash01(unsigned long long a, unsigned int b) {
    uint64_t x = a * 0x9E3779B97F4A7C15ull + b * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    // The top 24 bits are as many as a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

// Touching an edge is not overlapping: a box at x -10 with width 10 ends at 0 and counts as off
// the screen.
bool Overlaps(const SDL_FRect& a, Vector2 screen) {
    return a.x < screen.x && a.y < screen.y && a.x + a.w > 0 && a.y + a.h > 0;
}

} // namespace

// One camera's mapping for the length of its pass; it refers to the camera, so it must not be kept
// longer.
struct SceneRenderer::View {
    const Camera& camera;
    Vector2 screen;
    float unitsPerPixel;

    SDL_FPoint ToScreen(Vector2 world) const {
        const Vector2 s = camera.WorldToScreen(world, screen);
        return {s.x, s.y};
    }
};

// The canvas is kept by reference and must outlive this object. Pictures, texts and painter share
// the one atlas.
SceneRenderer::SceneRenderer(RenderCanvas& c, SpriteCache::SvgSource art,
                             const std::filesystem::path& fontFile)
    : canvas(c), atlas(c.Renderer()), painter(c.Renderer(), atlas), sprites(atlas, std::move(art)),
      texts(atlas, fontFile) {}

// The old curve goes first, so a state has at most one. A null curve just removes it, and PoseOf
// then gives the default pose.
void SceneRenderer::SetPose(std::string_view state, PoseCurve curve) {
    std::erase_if(poses, [&](const auto& p) { return p.first == state; });
    if (curve)
        poses.emplace_back(std::string(state), curve);
}

SceneRenderer::Pose SceneRenderer::PoseOf(std::string_view state, float t) const {
    for (const auto& [name, curve] : poses)
        if (name == state)
            return curve(t);
    return {};
}

void SceneRenderer::Render(Engine& engine) {
    canvas.BeginFrame();
    Draw(engine);
    // After Draw has flushed the painter, so neither cache ends its frame while its textures are
    // still being drawn.
    texts.EndFrame();
    sprites.EndFrame();
}

// Filled anew for each Draw, as the pointers belong to components that may be gone by the next
// one.
void SceneRenderer::Collect(Engine& engine) {
    widgets.clear();
    particles.clear();
    for (Component* c : engine.Tree().AllComponents()) {
        if (!c->IsActiveAndEnabled())
            continue;
        if (auto* w = dynamic_cast<Widget*>(c)) {
            widgets.push_back(w);
        } else if (auto* p = dynamic_cast<ParticleEffect*>(c); p && p->HasParticles()) {
            particles.push_back(p);
        }
    }
    // Stable, so widgets that DrawsBefore does not tell apart keep their order in the tree.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const Widget* a, const Widget* b) { return Widget::DrawsBefore(*a, *b); });
}

void SceneRenderer::Draw(Engine& engine) {
    counts = {};
    screen = engine.ScreenSize();
    Collect(engine);
    // Both are reset together: SetClip skips a clip equal to `currentClip`, so the two must agree
    // from the start.
    currentClip.reset();
    painter.SetClip(nullptr);
    for (const Camera* camera : engine.Cameras()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        const View view{*camera, screen, camera->UnitsPerPixel(screen)};
        // Sizes are divided by this value later on.
        if (view.unitsPerPixel <= 0)
            continue;
        for (Widget* w : widgets)
            if (camera->SeesLayer(w->Owner().Layer()))
                DrawWidget(view, *w);
        // Bursts come after this camera's widgets, on top of them, and must not inherit the last
        // widget's clip.
        SetClip(std::nullopt);
        for (const ParticleEffect* p : particles)
            if (camera->SeesLayer(p->Owner().Layer()))
                DrawBurst(view, *p);
    }
    SetClip(std::nullopt);
    painter.Flush();
    const SdlPainter::DrawCounts& sent = painter.LastCounts();
    counts.draws = sent.draws;
    counts.drawCalls = sent.calls;
    counts.textureBinds = sent.binds;
    counts.pixelsDrawn = sent.pixels;
}

void SceneRenderer::SetClip(const std::optional<SDL_Rect>& clip) {
    // The rectangles are compared once both are known to be present or absent together, so an
    // empty `currentClip` is never read.
    const bool same = clip.has_value() == currentClip.has_value() &&
                      (!clip || SDL_RectEquals(&*clip, &*currentClip));
    if (same)
        return;
    currentClip = clip;
    painter.SetClip(clip ? &*clip : nullptr);
}

ScreenQuad SceneRenderer::Place(const View& view, const Widget& widget) {
    // Reset before the early returns below; otherwise a widget without an animator would be sized
    // by the pulse of the one drawn before it.
    poseScale = 1;
    const std::array<Vector2, 4> c = widget.WorldCorners(); // BL, BR, TR, TL
    // The quad runs from the top left clockwise, the widget's corners from the bottom left
    // anticlockwise, so they are taken backwards.
    ScreenQuad quad{view.ToScreen(c[3]), view.ToScreen(c[2]), view.ToScreen(c[1]),
                    view.ToScreen(c[0])};
    const Animator* animator = widget.Owner().GetComponentInParent<Animator>();
    if (animator == nullptr || !animator->IsActiveAndEnabled())
        return quad;
    const Pose pose = PoseOf(animator->CurrentState(), animator->StateTime());
    if (pose.scale == 1 && pose.lift == 0)
        return quad;
    poseScale = pose.scale;
    // The whole animated object moves as one: about its position, by its own height.
    const GameObject& body = animator->Owner();
    // This widget's own height serves when the animated object has no widget. Otherwise an object
    // 2 units high at 0.01 units per pixel is 200 pixels high, and a lift of 0.1 moves everything
    // under it up by 20; the lift is negated because screen y points down.
    float height = quad.Height();
    if (const Widget* own = body.GetComponent<Widget>())
        height = std::abs(own->Height() * body.WorldScale().y) / view.unitsPerPixel;
    return quad.Scaled(view.ToScreen(body.Position().XY()), pose.scale, {0, -pose.lift * height});
}

void SceneRenderer::DrawWidget(const View& view, Widget& widget) {
    const auto* sprite = dynamic_cast<const Sprite*>(&widget);
    const auto* label = sprite ? nullptr : dynamic_cast<const Label*>(&widget);
    const auto* bar = sprite || label ? nullptr : dynamic_cast<const ProgressBar*>(&widget);
    // An Animator's pose or a clip matters to what is drawn, so a container leaves before that
    // work is done.
    if (!sprite && !label && !bar)
        return; // a container: nothing of its own to draw
    const float alpha = widget.FinalAlpha();
    if (alpha <= 0)
        return;
    const ScreenQuad quad = Place(view, widget);
    const SDL_FRect bounds = quad.Bounds();
    if (!label && !Overlaps(bounds, screen)) {
        ++counts.culled; // labels may run past their box, so they are not culled by it
        return;
    }
    std::optional<SDL_Rect> clip;
    if (const std::optional<Rect> world = widget.WorldClip()) {
        // The clip is rounded outwards to whole pixels and cut to the screen: 10.2 to 50.6 becomes
        // 10 to 51, so no partly covered pixel is lost.
        const SDL_FPoint a = view.ToScreen({world->minX, world->maxY});
        const SDL_FPoint b = view.ToScreen({world->maxX, world->minY});
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y))));
        const int x1 =
            std::min(static_cast<int>(screen.x), static_cast<int>(std::ceil(std::max(a.x, b.x))));
        const int y1 =
            std::min(static_cast<int>(screen.y), static_cast<int>(std::ceil(std::max(a.y, b.y))));
        const SDL_FRect box{static_cast<float>(x0), static_cast<float>(y0),
                            static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
        // The empty case is caught before a clip is made of it. Labels are culled here too, when
        // their box lies wholly outside the clip.
        if (x1 <= x0 || y1 <= y0 || !SDL_HasIntersectionF(&bounds, &box)) {
            ++counts.culled;
            return;
        }
        clip = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    SetClip(clip);
    ++counts.widgets;
    Color tint = widget.color;
    // FinalAlpha replaces the alpha of the widget's colour. A bar is given FinalAlpha alone and
    // multiplies the alphas of its own two colours by it.
    tint.a = alpha;
    if (sprite) {
        DrawSprite(*sprite, quad, tint);
    } else if (label) {
        DrawLabel(*label, quad, tint);
    } else {
        DrawBar(*bar, quad, alpha);
    }
}

void SceneRenderer::DrawPicture(std::string_view name, const ScreenQuad& quad, float fill,
                                Color tint) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0)
        return;
    // The fill grows from the left edge. An unnamed picture is a plain rectangle of the tint.
    const ScreenQuad shown = quad.Part(0, 0, fill, 1);
    if (name.empty()) {
        painter.Fill(shown, tint);
        return;
    }
    // Made at the whole quad's size, so a fill that changes costs no new picture; and at the
    // size before the animator's pulse, so a pulsing tower costs none either.
    const int w = std::max(1, static_cast<int>(std::lround(quad.Width() / poseScale)));
    const int h = std::max(1, static_cast<int>(std::lround(quad.Height() / poseScale)));
    const SpriteCache::Texture* t = sprites.Get(name, w, h);
    if (t == nullptr) {
        // A picture that cannot be had shows as a faint magenta box with a strong outline, over
        // the whole quad whatever the fill.
        ++counts.placeholders;
        painter.Fill(quad, {1, 0, 1, 0.15f * tint.a});
        painter.Outline(quad, {1, 0, 1, tint.a}, 3);
        return;
    }
    if (fill >= 1) {
        const SDL_Rect whole{t->x, t->y, t->width, t->height};
        painter.Texture(t->texture, &whole, quad, tint);
    } else {
        // The picture is cut at the same fraction as the quad, so it is not squeezed: of 200
        // pixels a fill of 0.25 shows the left 50. At least one pixel is kept, as a tiny fill
        // would round to an empty source.
        const SDL_Rect part{t->x, t->y, std::max(1, static_cast<int>(std::lround(t->width * fill))),
                            t->height};
        painter.Texture(t->texture, &part, shown, tint);
    }
}

void SceneRenderer::DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint) {
    ++counts.sprites;
    DrawPicture(sprite.spriteName, quad, sprite.fillAmount, tint);
}

void SceneRenderer::DrawBar(const ProgressBar& bar, const ScreenQuad& quad, float alpha) {
    ++counts.bars;
    DrawPicture(bar.backgroundSprite, quad, 1, Times(bar.backgroundColor, alpha));
    const Rect all = bar.LocalRect();
    const Rect fg = bar.ForegroundLocalRect();
    const float w = all.maxX - all.minX;
    const float h = all.maxY - all.minY;
    // The background is already drawn, so an empty bar still shows it.
    if (w <= 0 || h <= 0 || fg.maxX <= fg.minX)
        return;
    // The foreground's place as fractions of the bar's quad (local y points up, the quad's
    // v down). Its picture is made for the rest of the bar from where it starts and cut at
    // the value, so a changing value costs no new picture.
    const float u0 = (fg.minX - all.minX) / w;
    const float u1 = (fg.maxX - all.minX) / w;
    const ScreenQuad rest = quad.Part(u0, (all.maxY - fg.maxY) / h, 1, (all.maxY - fg.minY) / h);
    // The value is turned into a fraction of that rest: with u0 0.1 and u1 0.55 it is 0.45 / 0.9,
    // a fill of 0.5. A foreground starting at the right edge has no rest to divide by.
    DrawPicture(bar.foregroundSprite, rest, u0 < 1 ? (u1 - u0) / (1 - u0) : 0,
                Times(bar.foregroundColor, alpha));
}

void SceneRenderer::DrawLabel(const Label& label, const ScreenQuad& quad, Color tint) {
    if (label.text.empty())
        return;
    ++counts.labels;
    // Sizes before the animator's pulse (the text is made once and drawn scaled with it).
    const float boxW = quad.Width() / poseScale;
    const float boxH = quad.Height() / poseScale;
    // Pixels per local unit, from the quad when it has a height.
    const float ppu = label.Height() > 0 ? boxH / label.Height() : 0;
    if (ppu <= 0)
        return;
    const float perEm = texts.LineHeightPerEm();
    // fontSize is a line height in local units. At 0.5 units, 100 pixels per unit and 1.25 line
    // heights per em, the em is 50 / 1.25 = 40 pixels.
    int em = static_cast<int>(std::lround(label.fontSize * ppu / perEm));
    if (em <= 0)
        return;
    const TextCache::Align align =
        label.alignment == Label::Alignment::Left    ? TextCache::Align::Left
        : label.alignment == Label::Alignment::Right ? TextCache::Align::Right
                                                     : TextCache::Align::Center;
    // The text is drawn in its colour; only its alpha is left for the painter.
    const uint32_t rgb =
        static_cast<uint32_t>(std::lround(std::clamp(tint.r, 0.0f, 1.0f) * 255)) << 16 |
        static_cast<uint32_t>(std::lround(std::clamp(tint.g, 0.0f, 1.0f) * 255)) << 8 |
        static_cast<uint32_t>(std::lround(std::clamp(tint.b, 0.0f, 1.0f) * 255));
    const Color fade{1, 1, 1, tint.a};
    // Only Wrap passes a width to break lines at; 0 stands for no wrapping.
    const int wrap = label.overflow == Label::Overflow::Wrap
                         ? std::max(1, static_cast<int>(std::lround(boxW)))
                         : 0;
    const TextCache::Texture* t = texts.Get(label.text, em, align, wrap, rgb);
    // Shrinking makes the text again at a smaller em instead of scaling it down: 400 pixels wide
    // in a box of 200, an em of 31 becomes 15. The half pixel of slack avoids a second text for a
    // mere rounding difference.
    if (t && label.overflow == Label::Overflow::Shrink &&
        (t->width > boxW + 0.5f || t->height > boxH + 0.5f)) {
        const float f =
            std::min(boxW / static_cast<float>(t->width), boxH / static_cast<float>(t->height));
        em = std::max(1, static_cast<int>(std::floor(static_cast<float>(em) * f)));
        t = texts.Get(label.text, em, align, 0, rgb);
    }
    // Catches a failure of either Get, as the shrunk text replaces the first.
    if (t == nullptr)
        return;
    float tw = static_cast<float>(t->width);
    float th = static_cast<float>(t->height);
    if (label.overflow == Label::Overflow::Shrink && (tw > boxW || th > boxH)) {
        const float f = std::min(boxW / tw, boxH / th); // what rounding left over
        tw *= f;
        th *= f;
    }
    // Laid out in the box's own directions, so a turned label turns its text with it.
    float x0 = (boxW - tw) / 2;
    if (label.alignment == Label::Alignment::Left)
        x0 = 0;
    else if (label.alignment == Label::Alignment::Right)
        x0 = boxW - tw;
    const float y0 = (boxH - th) / 2;
    const SDL_Rect whole{t->x, t->y, t->width, t->height};
    if (boxW > 0.5f) {
        // The fractions may leave 0 to 1 when the text is larger than its box: 300 pixels centred
        // in 200 run from -0.25 to 1.25. boxH is above zero here, since ppu was.
        painter.Texture(t->texture, &whole,
                        quad.Part(x0 / boxW, y0 / boxH, (x0 + tw) / boxW, (y0 + th) / boxH), fade);
    } else {
        // A box with no width: the text sits centred on it, upright.
        const SDL_FPoint c{(quad.tl.x + quad.br.x) / 2, (quad.tl.y + quad.br.y) / 2};
        // This quad is built from sizes before the pulse, so the pulse is put back by hand; in the
        // other branch the box's quad already carries it.
        tw *= poseScale;
        th *= poseScale;
        const ScreenQuad q{{c.x - tw / 2, c.y - th / 2},
                           {c.x + tw / 2, c.y - th / 2},
                           {c.x + tw / 2, c.y + th / 2},
                           {c.x - tw / 2, c.y + th / 2}};
        painter.Texture(t->texture, &whole, q, fade);
    }
}

// No spark has state of its own: its place follows from the elapsed share u and the owner's
// creation number, so it keeps its direction from frame to frame.
void SceneRenderer::DrawBurst(const View& view, const ParticleEffect& effect) {
    ++counts.particles;
    const GameObject& o = effect.Owner();
    // A burst without a duration counts as finished, and at u = 1 the sparks are fully
    // transparent.
    const float u =
        effect.duration > 0 ? std::clamp(effect.Elapsed() / effect.duration, 0.0f, 1.0f) : 1.0f;
    const float scale = std::abs(o.WorldScale().x) / view.unitsPerPixel;
    const SDL_FPoint centre = view.ToScreen(o.Position().XY());
    // Twelve sparks fly out and slow down, shrinking and fading, warm white to orange.
    constexpr int kSparks = 12;
    // Fast at first, then slowing: at half the time the sparks are three quarters of the way out.
    const float reach = 90 * scale * (1 - (1 - u) * (1 - u));
    const Color colour{1, 0.9f - 0.4f * u, 0.45f - 0.25f * u, 1 - u};
    for (int i = 0; i < kSparks; ++i) {
        // Each spark gets its own twelfth of the circle and a random place within it, so they
        // spread all round without looking even.
        const float angle =
            2 * kPi * (static_cast<float>(i) + Hash01(o.CreationSeq(), i)) / kSparks;
        // Between 0.6 and 1 of the reach; the offset of 100 gives the hash other inputs than the
        // angles use.
        const float speed = 0.6f + 0.4f * Hash01(o.CreationSeq(), i + 100);
        const SDL_FPoint p{centre.x + std::cos(angle) * reach * speed,
                           centre.y - std::sin(angle) * reach * speed};
        // The size falls from 12 to 4.8 times the scale, but not below 1, so the sparks of a small
        // burst stay visible.
        painter.Dot(p, std::max(1.0f, 12 * scale * (1 - 0.6f * u)), colour);
    }
}

} // namespace mk
