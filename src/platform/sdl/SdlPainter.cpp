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
    auto at = [this](float u, float v) { return Lerp(Lerp(tl, tr, u), Lerp(bl, br, u), v); };
    return {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
}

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

SdlPainter::~SdlPainter() {
    if (dot)
        SDL_DestroyTexture(dot);
}

void SdlPainter::SetClip(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer, clip);
}

void SdlPainter::Texture(SDL_Texture* texture, const SDL_Rect* part, const ScreenQuad& q,
                         Color tint) {
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0 || texture == nullptr)
        return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_Rect box;
    if (Upright(q, box)) {
        if (box.w > 0 && box.h > 0)
            SDL_RenderCopy(renderer, texture, part, &box);
        return;
    }
    const float w = q.Width();
    const float h = q.Height();
    if (w <= 0 || h <= 0)
        return;
    const SDL_FPoint centre = Lerp(q.tl, q.br, 0.5f);
    const double degrees = std::atan2(q.tr.y - q.tl.y, q.tr.x - q.tl.x) * 180.0 / 3.14159265358979;
    // Across then down turning the wrong way round means the quad is mirrored.
    const float cross =
        (q.tr.x - q.tl.x) * (q.bl.y - q.tl.y) - (q.tr.y - q.tl.y) * (q.bl.x - q.tl.x);
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_RenderCopyExF(renderer, texture, part, &dst, degrees, nullptr,
                      cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SdlPainter::Fill(const ScreenQuad& q, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0)
        return;
    SDL_Rect box;
    if (Upright(q, box)) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &box);
        return;
    }
    const SDL_Vertex v[4] = {
        {q.tl, c, {0, 0}}, {q.tr, c, {0, 0}}, {q.br, c, {0, 0}}, {q.bl, c, {0, 0}}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, order, 6);
}

void SdlPainter::Outline(const ScreenQuad& q, Color color, float thickness) {
    const float w = q.Width();
    const float h = q.Height();
    if (w <= 0 || h <= 0)
        return;
    const float u = std::min(0.5f, thickness / w);
    const float v = std::min(0.5f, thickness / h);
    Fill(q.Part(0, 0, 1, v), color);
    Fill(q.Part(0, 1 - v, 1, 1), color);
    Fill(q.Part(0, v, u, 1 - v), color);
    Fill(q.Part(1 - u, v, 1, 1 - v), color);
}

SDL_Texture* SdlPainter::DotTexture() {
    if (dot)
        return dot;
    constexpr int kSize = 32;
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Solid in the middle, soft at the rim.
            const float a = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
            pixels[static_cast<size_t>(y * kSize + x)] =
                (static_cast<uint32_t>(Channel(a)) << 24) | 0x00ffffffu;
        }
    }
    dot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize,
                            kSize);
    if (dot) {
        SDL_UpdateTexture(dot, nullptr, pixels.data(), kSize * 4);
        SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
    }
    return dot;
}

void SdlPainter::Dot(SDL_FPoint c, float radius, Color color) {
    if (radius <= 0)
        return;
    const ScreenQuad q{{c.x - radius, c.y - radius},
                       {c.x + radius, c.y - radius},
                       {c.x + radius, c.y + radius},
                       {c.x - radius, c.y + radius}};
    Texture(DotTexture(), nullptr, q, color);
}

} // namespace mk
