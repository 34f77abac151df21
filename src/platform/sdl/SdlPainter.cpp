/*
 * Turns quads, dots and outlines into a queue of operations, then replays the queue on the SDL
 * renderer. Texture and Fill settle tint, transparency and shape when called and choose how an
 * operation will be sent; Outline and Dot are built on them. Nothing reaches SDL before Flush,
 * which sends each operation in turn and updates the counters on the way. The queue holds raw
 * texture pointers, so a texture passed in must stay alive until Flush has run.
 */
#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mk {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Length(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

ScreenQuad ScreenQuad::Part(float u0, float v0, float u1, float v1) const {
    // Goes across the top and bottom edges by u, then between those two points by v, so parts of a
    // turned quad turn with it.
    auto at = [this](float u, float v) { return Lerp(Lerp(tl, tr, u), Lerp(bl, br, u), v); };
    return {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
}

// The offset is added after scaling and is not scaled itself: with anchor x 100, s 2 and offset 5,
// a corner at 110 lands at 125.
ScreenQuad ScreenQuad::Scaled(SDL_FPoint anchor, float s, SDL_FPoint offset) const {
    auto map = [&](SDL_FPoint p) {
        return SDL_FPoint{anchor.x + (p.x - anchor.x) * s + offset.x,
                          anchor.y + (p.y - anchor.y) * s + offset.y};
    };
    return {map(tl), map(tr), map(br), map(bl)};
}

float ScreenQuad::Width() const {
    return Length(tl, tr);
}
float ScreenQuad::Height() const {
    return Length(tl, bl);
}

SDL_FRect ScreenQuad::Bounds() const {
    const float minX = std::min({tl.x, tr.x, br.x, bl.x});
    const float maxX = std::max({tl.x, tr.x, br.x, bl.x});
    const float minY = std::min({tl.y, tr.y, br.y, bl.y});
    const float maxY = std::max({tl.y, tr.y, br.y, bl.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

bool SdlPainter::Upright(const ScreenQuad& q, SDL_Rect& box) {
    constexpr float kEps = 0.01f;
    // A mirrored quad, or one turned by 180 degrees, can have level edges too; its reversed corner
    // order fails here. A quad without width or height also returns false, leaving box untouched.
    if (std::abs(q.tl.y - q.tr.y) > kEps || std::abs(q.tl.x - q.bl.x) > kEps || q.tr.x <= q.tl.x ||
        q.bl.y <= q.tl.y)
        return false;
    // The size is rounded by itself (not from both rounded edges), so it matches the size
    // pictures are made at and the copy needs no scaling.
    box = {static_cast<int>(std::lround(q.tl.x)), static_cast<int>(std::lround(q.tl.y)),
           static_cast<int>(std::lround(q.tr.x - q.tl.x)),
           static_cast<int>(std::lround(q.bl.y - q.tl.y))};
    return true;
}

SdlPainter::SdlPainter(SDL_Renderer* r, TextureAtlas& a) : renderer(r), atlas(a) {
    SDL_RendererInfo info{};
    // A null renderer or a failed query counts as not accelerated, so Fill then leaves the atlas
    // alone.
    accelerated = r != nullptr && SDL_GetRendererInfo(r, &info) == 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void SdlPainter::SetClip(const SDL_Rect* clip) {
    Op op;
    op.kind = Kind::Clip;
    // For a clip, whole means no limit; otherwise the rectangle is copied, so the caller's may go
    // away before Flush.
    op.whole = clip == nullptr;
    if (clip)
        op.box = *clip;
    ops.push_back(op);
}

void SdlPainter::Texture(SDL_Texture* texture, const SDL_Rect* part, const ScreenQuad& q,
                         Color tint) {
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0 || texture == nullptr)
        return;
    Op op;
    op.texture = texture;
    op.whole = part == nullptr;
    if (part)
        op.part = *part;
    op.color = c;
    if (Upright(q, op.box)) {
        // A size below half a pixel rounds to 0 and is dropped: a quad 0.4 wide draws nothing.
        if (op.box.w > 0 && op.box.h > 0)
            ops.push_back(op);
        return;
    }
    if (q.Width() <= 0 || q.Height() <= 0)
        return;
    op.kind = Kind::Turned;
    op.quad = q;
    ops.push_back(op);
}

void SdlPainter::Fill(const ScreenQuad& q, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0)
        return;
    Op op;
    op.color = c;
    SDL_Rect box;
    const bool upright = Upright(q, box);
    if (accelerated) {
        const TextureAtlas::Piece& white = atlas.White();
        if (white.texture) {
            const SDL_Rect pixel{white.x, white.y, 1, 1};
            if (upright) {
                // Texture repeats the alpha test and queues a plain copy, leaving the op built
                // here unused.
                Texture(white.texture, &pixel, q, color);
                return;
            }
            op.texture = white.texture;
            op.part = pixel;
            op.whole = false;
        }
    }
    if (upright) {
        op.kind = Kind::Fill;
        op.box = box;
    } else {
        op.kind = Kind::FillQuad;
        op.quad = q;
    }
    ops.push_back(op);
}

void SdlPainter::Outline(const ScreenQuad& q, Color color, float thickness) {
    const float w = q.Width();
    const float h = q.Height();
    if (w <= 0 || h <= 0)
        return;
    // Capped at half, so opposite strips meet but never overlap: thickness 2 on a 100 by 50 quad
    // gives u 0.02 and v 0.04.
    const float u = std::min(0.5f, thickness / w);
    const float v = std::min(0.5f, thickness / h);
    Fill(q.Part(0, 0, 1, v), color);
    Fill(q.Part(0, 1 - v, 1, 1), color);
    // The side strips stop at the top and bottom ones, so a translucent colour is not blended
    // twice in the corners.
    Fill(q.Part(0, v, u, 1 - v), color);
    Fill(q.Part(1 - u, v, 1, 1 - v), color);
}

void SdlPainter::Dot(SDL_FPoint c, float radius, Color color) {
    if (radius <= 0)
        return;
    const ScreenQuad q{{c.x - radius, c.y - radius},
                       {c.x + radius, c.y - radius},
                       {c.x + radius, c.y + radius},
                       {c.x - radius, c.y + radius}};
    const TextureAtlas::Piece& dot = atlas.Dot();
    const SDL_Rect part{dot.x, dot.y, dot.width, dot.height};
    Texture(dot.texture, &part, q, color);
}

void SdlPainter::Count(const Op& op) {
    SDL_Texture* texture = op.texture;
    ++counts.draws;
    const bool box = op.kind == Kind::Copy || op.kind == Kind::Fill;
    counts.pixels += box ? static_cast<double>(op.box.w) * op.box.h
                         : static_cast<double>(op.quad.Width()) * op.quad.Height();
    // Flat colour has a null texture and breaks a run without changing bound: draws A, A, flat, A
    // make three calls but one bind.
    if (!runOpen || texture != runTexture) {
        ++counts.calls;
        runTexture = texture;
        runOpen = true;
    }
    if (texture != nullptr && texture != bound) {
        ++counts.binds;
        bound = texture;
    }
}

void SdlPainter::Send(const Op& op) {
    switch (op.kind) {
    case Kind::Clip:
        SDL_RenderSetClipRect(renderer, op.whole ? nullptr : &op.box);
        runOpen = false; // a GL renderer ends its call at a change of clip
        return;
    case Kind::Copy:
        // The colour and alpha factors stay on the texture, and pieces of one page share it, so
        // they are set again for every draw.
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        SDL_RenderCopy(renderer, op.texture, op.whole ? nullptr : &op.part, &op.box);
        break;
    case Kind::Turned: {
        const ScreenQuad& q = op.quad;
        const float w = q.Width();
        const float h = q.Height();
        // SDL turns the copy about the centre of dst, so dst is the quad's unturned rectangle
        // placed around the middle of its diagonal.
        const SDL_FPoint centre = Lerp(q.tl, q.br, 0.5f);
        const double degrees =
            std::atan2(q.tr.y - q.tl.y, q.tr.x - q.tl.x) * 180.0 / 3.14159265358979;
        // Across then down turning the wrong way round means the quad is mirrored.
        const float cross =
            (q.tr.x - q.tl.x) * (q.bl.y - q.tl.y) - (q.tr.y - q.tl.y) * (q.bl.x - q.tl.x);
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        SDL_RenderCopyExF(renderer, op.texture, op.whole ? nullptr : &op.part, &dst, degrees,
                          nullptr, cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        break;
    }
    case Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRect(renderer, &op.box);
        break;
    case Kind::FillQuad: {
        const ScreenQuad& q = op.quad;
        SDL_FPoint uv{0, 0};
        int w = 0;
        int h = 0;
        // All four corners get the same point, the middle of the white pixel, so the colour is
        // even and filtering does not reach its neighbours.
        if (op.texture && SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h) == 0 && w > 0 &&
            h > 0)
            uv = {(static_cast<float>(op.part.x) + 0.5f) / static_cast<float>(w),
                  (static_cast<float>(op.part.y) + 0.5f) / static_cast<float>(h)};
        const SDL_Color c = op.color;
        const SDL_Vertex v[4] = {{q.tl, c, uv}, {q.tr, c, uv}, {q.br, c, uv}, {q.bl, c, uv}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, op.texture, v, 4, order, 6);
        break;
    }
    }
    Count(op);
}

void SdlPainter::Flush() {
    // The counts cover one Flush only, and with bound cleared its first textured draw always
    // counts as a bind.
    counts = {};
    runOpen = false;
    runTexture = nullptr;
    bound = nullptr;
    for (const Op& op : ops)
        Send(op);
    ops.clear();
}

} // namespace mk
