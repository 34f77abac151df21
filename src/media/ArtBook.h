#pragma once

#include <filesystem>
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
// placeholders themselves; they are expanded in turn.
//
// Names, with {C} a tower class name, {T} a tower type name (or 10, 11), {L} a level digit:
//   Tower_{C}_{T}_0{L}      a tower, levels 0 to 9 (Tower_Attack_Ice_02)
//   Tower_{C}_Attack_0{L}   the picture of the support kinds; Tower_{C}_Shield_0{L} the shield
//   Tower_{C}_{B}_0{L}      the bottom of a two-part picture, B any other name that starts with a
//                           letter (the designers' bottom name of the class)
//   Tower_Base_0{L}         the home tower, levels 0 to 5
//   Sprite_Frame_{G}        card frame of a tower grade
// and the fixed names of FixedNames() (enemies, bullets, board and interface pictures).
//
// Built texts are cached; the book is meant for the one game thread.
class ArtBook {
public:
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

private:
    // How one picture is made: a template, the palette groups that fill it (later groups win
    // over earlier ones, all over the "common" group) and values worked out from the name.
    struct Recipe {
        std::string templatePath;
        std::vector<std::string> groups;
        std::map<std::string, std::string, std::less<>> values;
    };

    static std::optional<Recipe> Resolve(std::string_view name);
    std::optional<std::string> Build(std::string_view name, const Recipe& recipe) const;
    bool Expand(std::string_view text, const std::map<std::string, std::string, std::less<>>& vars,
                int depth, std::string& out, std::string& error) const;
    const std::string* Template(std::string_view path) const;
    bool LoadPalette() const;

    std::filesystem::path folder;
    mutable std::map<std::string, std::string, std::less<>> svgCache;
    mutable std::map<std::string, std::optional<std::string>, std::less<>> templateCache;
    mutable std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>
        palette;
    mutable bool paletteLoaded = false;
};

} // namespace mk
