#pragma once

#include "platform/core/Loaded.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// Turns every picture name the game builds into SVG text. Pictures are made from the templates
// and the palette under the art folder (resources/art): a template is SVG text with
// placeholders, "{{KEY}}" for a palette value or a value the book works out from the name, and
// "{{>path}}" for another template (art folder relative, without ".svg"). Values may hold
// placeholders themselves; they are expanded in turn. Art files are read only from inside the
// art folder (no "..", no link out of it), each of at most kMaxFileBytes, and a picture stops
// with an error past kMaxDepth levels of nesting, kMaxPlaceholders placeholders or
// kMaxSvgBytes of SVG, so no template can make a picture without end.
//
// Names, with {C} a tower class name, {T} a tower type name (or 10, 11), {L} a level digit:
//   Tower_{C}_{T}_0{L}      a tower, levels 0 to 9 (Tower_Attack_Ice_02)
//   Tower_{C}_Attack_0{L}   an obelisk, and Tower_{C}_Shield_0{L} a shield wall, that no tower
//                           shows now (every tower shows its own type's picture, as its card)
//   Tower_{C}_{B}_0{L}      the bottom of a two-part picture, B any other name that starts with a
//                           letter (the designers' bottom name of the class)
//   Tower_Base_0{L}         the home tower, levels 0 to 5
//   Sprite_Frame_{G}        card frame of a tower grade
// and the fixed names of FixedNames() (enemies, bullets, board and interface pictures).
//
// Built texts are cached; the book is meant for the one game thread.
class ArtBook {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    // The template at an art path (without ".svg"), or why there is none.
    using TemplateSource = std::function<const Loaded<std::string>&(std::string_view path)>;

    // Far above the game's art (its largest file is about 10 KB, a picture under 64 KB).
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
    static constexpr size_t kMaxSvgBytes = 4u << 20;
    static constexpr size_t kMaxPlaceholders = 200000;
    static constexpr int kMaxDepth = 16;

    explicit ArtBook(std::filesystem::path artFolder);

    // The SVG text of the picture, or nothing for a name that is not a picture of the book or
    // whose templates are missing or broken (that is also written to the error log).
    std::optional<std::string> Svg(std::string_view spriteName) const;

    // True when the name is one the book knows how to build (it does not build it).
    bool Has(std::string_view spriteName) const;

    // Every name the game can build, given the bottom name of each tower class: the tower
    // families for every class, type and level, the bottoms, the home levels, the frames and
    // the fixed names. For the art test and the gallery.
    static std::vector<std::string> AllNames(std::span<const std::string> bottomNames);

    // The pictures with fixed names that the scenes use (not built from game values).
    static std::vector<std::string> FixedNames();

    // `text` with its placeholders filled from `vars` and `templates`, in turn, within the
    // limits above; or the first fault ("no value for KEY").
    static Loaded<std::string> Expand(std::string_view text, const Values& vars,
                                      const TemplateSource& templates);

private:
    // How one picture is made: a template, the palette groups that fill it (later groups win
    // over earlier ones, all over the "common" group) and values worked out from the name.
    struct Recipe {
        std::string templatePath;
        std::vector<std::string> groups;
        Values values;
    };

    static std::optional<Recipe> Resolve(std::string_view name);
    std::optional<std::string> Build(std::string_view name, const Recipe& recipe) const;
    const Loaded<std::string>& Template(std::string_view path) const;
    bool LoadPalette() const;

    std::filesystem::path folder;
    mutable std::map<std::string, std::string, std::less<>> svgCache;
    mutable std::map<std::string, Loaded<std::string>, std::less<>> templateCache;
    mutable std::map<std::string, Values, std::less<>> palette;
    mutable bool paletteLoaded = false;
};

} // namespace mk
