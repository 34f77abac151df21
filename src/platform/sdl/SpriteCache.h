#pragma once

#include "platform/sdl/TextureAtlas.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;

namespace mk {

// Sprite pictures as textures, drawn from their SVG at the size they take on screen and kept
// by name and pixel size. Drawing SVG is slow, so a frame has a budget of pixels it may
// rasterise: past it, a picture whose size changes (a tween) is drawn from the nearest size
// already made, scaled, and gets its own size in a later frame. A name without a picture
// gives nothing (logged once); the renderer draws a placeholder. Pictures are kept on the
// pages of a texture atlas, shared with the renderer's texts where the renderer gives one.
class SpriteCache {
public:
    // The SVG text of a picture name, or nothing.
    using SvgSource = std::function<std::optional<std::string>(std::string_view)>;
    // The picture: its place on its texture and its size, in pixels.
    using Texture = TextureAtlas::Piece;

    static constexpr uint64_t kKeepFrames = 300;

    // Pictures on the pages of `atlas`, which outlives the cache.
    SpriteCache(TextureAtlas& atlas, SvgSource source);
    // Pictures on an atlas of the cache's own.
    SpriteCache(SDL_Renderer* renderer, SvgSource source);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Pixels a frame may rasterise when another size of the picture can stand in (the first
    // picture of a frame is made whatever its size); 0 means no limit (screenshots want every
    // picture at its own size).
    void SetFrameBudget(int64_t pixels) { budget = pixels; }

    // The picture drawn to fit width x height pixels (nothing for a missing picture).
    const Texture* Get(std::string_view name, int width, int height);
    // Marks the end of a frame: resets the budget, lets go of textures unused a while.
    void EndFrame();
    // Lets go of every texture, for when the graphics device has lost them; pictures are
    // drawn again (from the SVG texts already read) as they are next asked for.
    void Clear();

    uint64_t RasterCount() const { return rasterCount; }
    size_t Size() const;

private:
    struct Entry {
        Texture texture;
        uint64_t lastUsed = 0;
    };
    struct Picture {
        std::optional<std::string> svg; // read once
        std::map<std::pair<int, int>, Entry> sizes;
    };
    Picture& Find(std::string_view name);
    bool Rasterize(const std::string& svg, int width, int height, Entry& out);

    std::unique_ptr<TextureAtlas> ownAtlas;
    TextureAtlas& atlas;
    SvgSource source;
    std::map<std::string, Picture, std::less<>> pictures;
    std::vector<uint32_t> pixels; // reused between rasterisations
    int64_t budget = 0;
    int64_t spent = 0;
    uint64_t frame = 0;
    uint64_t rasterCount = 0;
};

} // namespace mk
