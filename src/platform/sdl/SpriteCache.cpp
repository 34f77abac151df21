/*
 * Finds a picture by name and then by exact pixel size, and on a miss rasterises its SVG into the
 * atlas. Get stamps each entry it finds or makes with the frame number; EndFrame, meant to run
 * once a frame, moves that number on, clears the pixels spent and drops entries left unused. An
 * entry without a texture records a failure, so it is not tried again on every draw.
 */
#include "platform/sdl/SpriteCache.h"

#include "platform/core/Log.h"
#include "platform/sdl/SvgRasterizer.h"

#include <cstdlib>
#include <limits>

namespace mk {

SpriteCache::SpriteCache(TextureAtlas& a, SvgSource s) : atlas(a), source(std::move(s)) {}

// This relies on ownAtlas being declared before atlas: it has to exist when the reference is bound
// to it.
SpriteCache::SpriteCache(SDL_Renderer* r, SvgSource s)
    : ownAtlas(std::make_unique<TextureAtlas>(r)), atlas(*ownAtlas), source(std::move(s)) {}

SpriteCache::~SpriteCache() {
    // A shared atlas lives on after the cache, so the pieces have to be handed back here.
    Clear();
}

void SpriteCache::Clear() {
    for (auto& [name, picture] : pictures) {
        for (auto& [size, entry] : picture.sizes)
            atlas.Remove(entry.texture);
        picture.sizes.clear();
    }
}

size_t SpriteCache::Size() const {
    size_t n = 0;
    for (const auto& [name, picture] : pictures)
        n += picture.sizes.size();
    return n;
}

// A name without a picture is stored too, with no SVG, so the source is asked and the error logged
// once for each name.
SpriteCache::Picture& SpriteCache::Find(std::string_view name) {
    auto it = pictures.find(name);
    if (it != pictures.end())
        return it->second;
    Picture picture;
    if (source)
        picture.svg = source(name);
    if (!picture.svg)
        Log::Error("no picture named \"" + std::string(name) + "\": drawn as a placeholder");
    return pictures.emplace(std::string(name), std::move(picture)).first->second;
}

bool SpriteCache::Rasterize(const std::string& svg, int width, int height, Entry& out) {
    ++rasterCount;
    if (!SvgRasterizer::Rasterize(svg, width, height, pixels))
        return false;
    // ARGB is what both renderers draw fastest (the offscreen surface is ARGB), so the
    // rasterizer's RGBA is turned round once here rather than on every draw.
    for (uint32_t& p : pixels)
        p = (p >> 8) | (p << 24);
    // The turn above makes 0x11223380 into 0x80112233. The row length is given in bytes, four to a
    // pixel.
    out.texture = atlas.Add(pixels.data(), width * 4, width, height);
    return out.texture.texture != nullptr;
}

const SpriteCache::Texture* SpriteCache::Get(std::string_view name, int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    Picture& picture = Find(name);
    if (!picture.svg)
        return nullptr;
    const std::pair<int, int> size{width, height};
    auto it = picture.sizes.find(size);
    if (it != picture.sizes.end()) {
        it->second.lastUsed = frame;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    const int64_t cost = static_cast<int64_t>(width) * height;
    // The first picture of a frame is always made, however big, so every size comes in time.
    if (budget > 0 && spent > 0 && spent + cost > budget && !picture.sizes.empty()) {
        // Over budget: the nearest size made so far stands in for this frame.
        Entry* nearest = nullptr;
        // Distance is the sum of both side differences: for 200x200, an entry of 190x195 scores
        // 15. Failed entries are passed over, and if no other is left the picture is rasterised
        // despite the budget.
        long best = std::numeric_limits<long>::max();
        for (auto& [made, entry] : picture.sizes) {
            const long d = std::labs(made.first - width) + std::labs(made.second - height);
            if (entry.texture.texture && d < best) {
                best = d;
                nearest = &entry;
            }
        }
        if (nearest != nullptr) {
            // Standing in counts as use, so the sweep does not drop an entry that is still being
            // drawn.
            nearest->lastUsed = frame;
            return &nearest->texture;
        }
    }
    spent += cost;
    Entry entry;
    entry.lastUsed = frame;
    if (!Rasterize(*picture.svg, width, height, entry))
        Log::Error("the picture \"" + std::string(name) + "\" would not draw at " +
                   std::to_string(width) + "x" + std::to_string(height));
    // Map entries stay where they are as others are added, so the returned pointer holds until
    // EndFrame or Clear drops the entry.
    Entry& placed = picture.sizes.emplace(size, entry).first->second;
    return placed.texture.texture ? &placed.texture : nullptr;
}

void SpriteCache::EndFrame() {
    ++frame;
    spent = 0;
    for (auto& [name, picture] : pictures) {
        for (auto it = picture.sizes.begin(); it != picture.sizes.end();) {
            // An entry last used in frame 10 goes when the count reaches 311.
            if (frame - it->second.lastUsed > kKeepFrames) {
                atlas.Remove(it->second.texture);
                it = picture.sizes.erase(it);
            } else {
                ++it;
            }
        }
    }
}

} // namespace mk
