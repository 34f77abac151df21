/*
 * Renders strings with one font file into atlas textures and keeps them under a key made of the
 * text and everything that changes its look. The file is read into memory at construction, and
 * Font opens it once for each pixel size asked for. Get stamps the entries it finds or makes with
 * the frame number, which EndFrame moves on and uses to drop old ones. Failed texts and font sizes
 * are remembered as empty results.
 */
#include "platform/sdl/TextCache.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>

namespace mk {

TextCache::TextCache(TextureAtlas& a, std::filesystem::path fontFile) : atlas(a) {
    ReadFont(fontFile);
}

TextCache::TextCache(SDL_Renderer* r, std::filesystem::path fontFile)
    : ownAtlas(std::make_unique<TextureAtlas>(r)), atlas(*ownAtlas) {
    ReadFont(fontFile);
}

void TextCache::ReadFont(const std::filesystem::path& fontFile) {
    // From its own folder only (no link out of it) and within a size fit for a font.
    constexpr std::uintmax_t kMaxFontBytes = 32u << 20;
    // A bare file name has no parent path, so it is looked for in the current directory.
    const std::filesystem::path folder =
        fontFile.has_parent_path() ? fontFile.parent_path() : std::filesystem::path(".");
    Loaded<std::optional<std::string>> font =
        Resources::ReadUnder(folder, fontFile.filename().string(), kMaxFontBytes);
    if (!font.Ok() || !font.value) {
        Log::Error((font.Ok() ? "no font at " + fontFile.string() : font.error) +
                   ": labels will not show");
        // fontData stays null, which Get takes as nothing to draw and LineHeightPerEm answers with
        // its fallback.
        return;
    }
    fontData = std::make_unique<std::string>(std::move(*font.value));
}

TextCache::~TextCache() {
    Clear();
    // Open fonts still read from fontData, so they are closed here, before the members are
    // destroyed.
    for (auto& [size, font] : fonts)
        TTF_CloseFont(font);
}

// Only the textures go; the open fonts do not depend on the graphics device and are used again.
void TextCache::Clear() {
    for (auto& [text, entry] : entries)
        atlas.Remove(entry.texture);
    entries.clear();
}

TTF_Font* TextCache::Font(int pixelSize) {
    auto it = fonts.find(pixelSize);
    if (it != fonts.end())
        return it->second;
    TTF_Font* font = nullptr;
    if (fontData) {
        SDL_RWops* rw = SDL_RWFromConstMem(fontData->data(), static_cast<int>(fontData->size()));
        // The 1 hands the stream over to the font library, which closes it with the font or when
        // opening fails. The font reads glyphs from it later on, so the bytes in fontData must
        // neither move nor change while a font is open.
        font = TTF_OpenFontRW(rw, 1, pixelSize);
        if (font == nullptr)
            Log::Error(std::string("the label font would not open: ") + TTF_GetError());
        else
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null font is stored as well, so a size that will not open is tried and logged once.
    fonts.emplace(pixelSize, font);
    return font;
}

float TextCache::LineHeightPerEm() {
    // Measured once at 100 pixels and kept: a font height of 120 there gives 1.2 per em. The
    // fallback is kept in the same way.
    if (lineHeightPerEm <= 0) {
        constexpr int kProbe = 100;
        TTF_Font* font = Font(kProbe);
        lineHeightPerEm = font ? static_cast<float>(TTF_FontHeight(font)) / kProbe : 1.2f;
    }
    return lineHeightPerEm;
}

const TextCache::Texture* TextCache::Get(std::string_view text, int pixelSize, Align align,
                                         int wrapWidth, uint32_t rgb) {
    if (text.empty() || pixelSize <= 0 || !fontData)
        return nullptr;
    // Negative widths become 0, so they share one key and do not turn into a huge number in the
    // unsigned cast below.
    wrapWidth = std::max(0, wrapWidth);
    key.clear();
    // An align value of 1, size 24, no wrapping and white give "124,0,16777215|Hi" for the text
    // Hi. Align takes a single character, so it cannot run into the size, and the text comes last,
    // so commas or bars in it cannot be mistaken for separators. Anything new that changes the
    // look of a text must join the key, or two looks would share one texture.
    key += static_cast<char>('0' + static_cast<int>(align));
    key += std::to_string(pixelSize);
    key += ',';
    key += std::to_string(wrapWidth);
    key += ',';
    key += std::to_string(rgb & 0xffffffu);
    key += '|';
    key += text;
    auto it = entries.find(key);
    if (it != entries.end()) {
        it->second.lastUsed = frame;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    Entry entry;
    entry.lastUsed = frame;
    if (TTF_Font* font = Font(pixelSize)) {
        ++rasterCount;
        // The font library wants a terminating zero, which a string_view does not promise.
        const std::string line(text);
        // Each cast keeps the low byte: 0x112233 gives 0x11, 0x22 and 0x33.
        const SDL_Color ink{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                            static_cast<Uint8>(rgb), 255};
        SDL_Surface* surface = nullptr;
        // The plain call draws a single line, so a text with line breaks takes the wrapped one
        // even without a width; a width of 0 there breaks only at newlines.
        if (wrapWidth > 0 || line.find('\n') != std::string::npos) {
            // The alignment is a setting of the font, which all texts of this size share, so it is
            // set again before each wrapped drawing.
            TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), ink,
                                                     static_cast<Uint32>(wrapWidth));
        } else {
            surface = TTF_RenderUTF8_Blended(font, line.c_str(), ink);
        }
        // Blended text comes as ARGB8888, the atlas's own format; anything else is turned.
        if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* turned = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surface);
            // A failed conversion leaves null here, and the text is then stored as failed.
            surface = turned;
        }
        if (surface != nullptr) {
            if (SDL_LockSurface(surface) == 0) {
                // The surface's own pitch is passed on because its rows may be padded beyond four
                // bytes a pixel.
                entry.texture = atlas.Add(static_cast<const uint32_t*>(surface->pixels),
                                          surface->pitch, surface->w, surface->h);
                SDL_UnlockSurface(surface);
            }
            SDL_FreeSurface(surface);
        }
    }
    // A text that failed is remembered too, so it is not tried again every frame.
    auto [placed, added] = entries.emplace(key, entry);
    return placed->second.texture.texture ? &placed->second.texture : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    // Texts that change every frame leave many entries behind; sweeping them every few
    // frames keeps the cost of the sweep small.
    if (frame % kSweepFrames != 0)
        return;
    // Because of the spacing between sweeps, an entry can outstay kKeepFrames until the next one
    // comes round.
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            atlas.Remove(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace mk
