#pragma once

#include "platform/sdl/TextureAtlas.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace mk {

// Label texts as textures, drawn once and kept: a text that does not change costs no
// rasterising. Texts are drawn in their colour (opaque; the renderer fades them by alpha):
// the software renderer copies an untinted texture several times faster than a tinted one.
// Textures not used for a while are let go. Texts are kept on the pages of a texture atlas,
// shared with the renderer's pictures where the renderer gives one, so a label on a picture
// is drawn in the same call as the picture.
class TextCache {
public:
    // The text's picture: its place on its texture and its size, in pixels.
    using Texture = TextureAtlas::Piece;
    enum class Align { Left, Center, Right }; // of the lines of a text of several lines

    // Unused for this many frames, a texture is let go (at the next sweep, every
    // kSweepFrames frames).
    static constexpr uint64_t kKeepFrames = 90;
    static constexpr uint64_t kSweepFrames = 16;

    // Texts on the pages of `atlas`, which outlives the cache.
    TextCache(TextureAtlas& atlas, std::filesystem::path fontFile);
    // Texts on an atlas of the cache's own.
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when the font could not be read (the reason is in the error log); Get then
    // gives nothing.
    bool HasFont() const { return fontData != nullptr; }

    // The text drawn at `pixelSize` (the font's em size in pixels), rasterised only if it is
    // not cached, in colour `rgb` (0xRRGGBB). Lines break at '\n', and with a `wrapWidth`
    // (pixels) also at spaces to keep within it. Nothing for an empty text or when drawing
    // fails.
    const Texture* Get(std::string_view text, int pixelSize, Align align = Align::Center,
                       int wrapWidth = 0, uint32_t rgb = 0xffffff);
    // The font's line height per pixel of em size (about 1.16), to size text by its lines.
    float LineHeightPerEm();
    // Marks the end of a frame: lets go of textures unused for kKeepFrames frames.
    void EndFrame();
    // Lets go of every texture, for when the graphics device has lost them; texts are drawn
    // again as they are next asked for.
    void Clear();

    // How many texts have been rasterised since the cache was made.
    uint64_t RasterCount() const { return rasterCount; }
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        Texture texture;
        uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize);
    void ReadFont(const std::filesystem::path& fontFile);

    std::unique_ptr<TextureAtlas> ownAtlas;
    TextureAtlas& atlas;
    std::unique_ptr<std::string> fontData; // the font file, which the fonts read from
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<std::string, Entry> entries;
    std::string key; // reused so a lookup does not allocate
    uint64_t frame = 0;
    uint64_t rasterCount = 0;
    float lineHeightPerEm = 0;
};

} // namespace mk
