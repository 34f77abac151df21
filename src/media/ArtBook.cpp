/*
 * Turns a picture's name into SVG text. Resolve reads the name into a recipe of a template path,
 * palette groups and values; Build merges the groups and values into one set, loads the template
 * and has Expand fill in its placeholders. The palette, the templates and the finished pictures
 * are cached, and the const methods fill these caches on first use. FixedNames and AllNames list
 * names from the same tables that Resolve searches, so a new entry there reaches both sides.
 */
#include "media/ArtBook.h"

#include "data/GameEnums.h"
#include "platform/core/Log.h"
#include "platform/core/ShownText.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <sstream>
#include <utility>

namespace mk {

namespace {

// Names of the game's enumerations as they are written into picture names.
constexpr const auto& kClassNames = enum_names::kTowerClass;
constexpr const auto& kGradeNames = enum_names::kTowerGrade;
constexpr const auto& kEnemyNames = enum_names::kEnemyType;
// Tower types 0 to 9 have names; 10 (the elixir tower) and 11 (the mat tower that yields coins)
// are written as numbers.
constexpr std::array<std::string_view, 12> kTypeNames = [] {
    std::array<std::string_view, 12> names{};
    // The enumeration has to supply indexes 0 to 9, or an empty name would be left in the table.
    // This runs at compile time, so more than 12 names would stop the build.
    for (size_t i = 0; i < enum_names::kTowerType.size(); ++i)
        names[i] = enum_names::kTowerType[i];
    names[10] = "10";
    names[11] = "11";
    return names;
}();

// Ten is the most the names can carry, as LevelPart and ParseLevel work with a single digit after
// the 0.
constexpr int kTowerLevels = 10; // merge and card levels 0 to 9
constexpr int kHomeLevels = 6;   // home tower levels 0 to 5

// The "Attack" and "Shield" parts of a tower name are the support and shield pictures.
constexpr std::string_view kSupportPart = "Attack";
constexpr std::string_view kShieldPart = "Shield";

// A fixed picture: its name, template and palette groups.
struct FixedPicture {
    std::string_view name;
    std::string_view templatePath;
    std::string_view group; // empty: the common group only
};

// The size is written by hand and has to match the list: too small does not compile, but too large
// leaves entries with an empty name at the end.
constexpr std::array<FixedPicture, 38> kFixed = {{
    {"Bullet_Normal", "bullet/Bullet", "bullet.Normal"},
    {"Bullet_Slow", "bullet/Bullet", "bullet.Slow"},
    {"Bullet_Poison", "bullet/Bullet", "bullet.Poison"},
    {"Board_Floor", "board/Floor", ""},
    {"Board_Wall", "board/Wall", ""},
    {"Board_Slot", "board/Slot", ""},
    {"Storage_Slot", "board/StorageSlot", ""},
    {"Home_Candidate", "board/HomeCandidate", "candidate.Normal"},
    {"Home_Candidate_Red", "board/HomeCandidate", "candidate.Red"},
    {"Card_Face", "ui/CardFace", ""},
    {"Card_Preview", "ui/CardPreview", ""},
    {"Range_Circle", "ui/RangeCircle", ""},
    {"Bar_Back", "ui/BarBack", ""},
    {"Bar_Fill", "ui/BarFill", "bar.Green"},
    {"Bar_Fill_Red", "ui/BarFill", "bar.Red"},
    {"Icon_Coin", "ui/IconCoin", ""},
    {"Icon_Elixir", "ui/IconElixir", ""},
    {"Icon_Sound_On", "ui/IconSound", "sound.On"},
    {"Icon_Sound_Off", "ui/IconSound", "sound.Off"},
    {"Icon_Pause", "ui/IconPause", ""},
    {"Icon_Star", "ui/Star", "star.On"},
    {"Icon_Star_Empty", "ui/Star", "star.Off"},
    {"Button_Green", "ui/Button", "button.Green"},
    {"Button_Blue", "ui/Button", "button.Blue"},
    {"Button_Red", "ui/Button", "button.Red"},
    {"Button_Yellow", "ui/Button", "button.Yellow"},
    {"Button_Gray", "ui/Button", "button.Gray"},
    {"Button_Round", "ui/ButtonRound", ""},
    {"Popup_Panel", "ui/Panel", ""},
    {"Popup_Dim", "ui/Dim", ""},
    {"Stage_Lock", "ui/Stage", "stage.Lock"},
    {"Stage_Open", "ui/Stage", "stage.Open"},
    {"Stage_Clear", "ui/Stage", "stage.Clear"},
    {"Stage_Line", "ui/StageLine", ""},
    {"Loading_Screen", "ui/Loading", ""},
    {"Random_Box", "ui/RandomBox", ""},
    {"Guide_Arrow", "ui/GuideArrow", ""},
    {"Reveal_Glow", "ui/RevealGlow", ""},
}};

// Families of fixed names that share a template, one picture per member.
struct FixedFamily {
    std::string_view prefix;
    std::string_view templatePath;
    std::string_view groupPrefix;
    // Only a view: the array of members has to outlive the family, as the constant tables here do.
    std::span<const std::string_view> members;
};

constexpr std::array<std::string_view, 3> kChapters = {"1", "2", "3"};
constexpr std::array<std::string_view, 3> kTabs = {"Deck", "Battle", "Shop"};

// The member completes both the name and the palette group: Chapter_2 uses ui/Chapter with the
// group chapter.2.
const std::array<FixedFamily, 3> kFamilies = {{
    {"Enemy_", "enemy/Enemy", "enemy.", kEnemyNames},
    {"Chapter_", "ui/Chapter", "chapter.", kChapters},
    {"Tab_", "ui/Tab", "tab.", kTabs},
}};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

// Compares by range, so the result does not depend on the locale. An empty text does not pass.
bool IsAlphaNumeric(std::string_view text) {
    for (char c : text) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return false;
        }
    }
    return !text.empty();
}

bool StartsWithLetter(std::string_view text) {
    return !text.empty() &&
           ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
}

// "0" followed by one digit below `count`: the level part of a tower name. -1 otherwise.
int ParseLevel(std::string_view text, int count) {
    // "07" gives 7, while "7", "12" and "007" give -1. With a count of 6, "05" is the last one
    // accepted.
    if (text.size() != 2 || text[0] != '0' || text[1] < '0' || text[1] > '9') {
        return -1;
    }
    const int level = text[1] - '0';
    return level < count ? level : -1;
}

// The reverse of ParseLevel, for levels 0 to 9 only: 10 would give "010", which ParseLevel
// refuses.
std::string LevelPart(int level) {
    return "0" + std::to_string(level);
}

// Towers grow a little with their level, about their foot at (64, 116).
std::string Growth(int level) {
    std::ostringstream s;
    // SVG applies the rightmost step first: the foot moves to the origin, the picture is scaled
    // there and then moves back, so the foot stays in place. The scale runs from 0.9 at level 0 to
    // 0.999 at level 9.
    s << "translate(64 116) scale(" << 0.9 + 0.011 * level << ") translate(-64 -116)";
    return s.str();
}

// BADGE is passed as an empty text rather than left out, because a placeholder without a value
// fails the whole picture.
ArtBook::Values LevelValues(int level) {
    // No level badge on the picture: every place that shows a tower shows its level once, as a
    // number beside it (the board's badge, the card's LV, the popup's LV.).
    return {{"BADGE", ""}, {"GROW", Growth(level)}};
}

} // namespace

ArtBook::ArtBook(std::filesystem::path artFolder) : folder(std::move(artFolder)) {}

std::optional<ArtBook::Recipe> ArtBook::Resolve(std::string_view name) {
    constexpr std::string_view kTower = "Tower_";
    constexpr std::string_view kFrame = "Sprite_Frame_";
    constexpr std::string_view kHome = "Tower_Base_";
    // Tested before the plain tower prefix, which these names also start with. There, "Base_03"
    // would have a single underscore and be refused.
    if (name.starts_with(kHome)) {
        const int level = ParseLevel(name.substr(kHome.size()), kHomeLevels);
        if (level < 0) {
            return std::nullopt;
        }
        return Recipe{
            "tower/Tower", {"home", "level." + std::to_string(level)}, LevelValues(level)};
    }
    if (name.starts_with(kTower)) {
        // Tower_{C}_{X}_0{L}: the class ends at the first underscore, the level is the last part.
        const std::string_view rest = name.substr(kTower.size());
        // In "C_X_03" the underscores are at 1 and 3, which gives "C", "X" and "03". With a single
        // underscore both searches find the same place, so the middle part is missing and the name
        // is refused.
        const size_t first = rest.find('_');
        const size_t last = rest.rfind('_');
        if (first == std::string_view::npos || last == first) {
            return std::nullopt;
        }
        const std::string_view cls = rest.substr(0, first);
        const std::string_view part = rest.substr(first + 1, last - first - 1);
        const int level = ParseLevel(rest.substr(last + 1), kTowerLevels);
        // The middle part can still hold underscores here, or be empty after two in a row;
        // IsAlphaNumeric refuses both.
        if (!Contains(kClassNames, cls) || level < 0 || !IsAlphaNumeric(part)) {
            return std::nullopt;
        }
        const std::string classGroup = "class." + std::string(cls);
        const std::string levelGroup = "level." + std::to_string(level);
        Recipe r{"tower/Tower", {classGroup, levelGroup}, LevelValues(level)};
        if (Contains(kTypeNames, part) || part == kSupportPart || part == kShieldPart) {
            // Goes between class and level because Build lets later groups overwrite earlier ones:
            // the type wins over the class, and the level over the type.
            r.groups.insert(r.groups.begin() + 1, "type." + std::string(part));
            return r;
        }
        if (!StartsWithLetter(part)) {
            return std::nullopt; // numbers are reserved for tower types without a name
        }
        // Other words are taken as the name of a bottom, with no list to check them against. The
        // "bottom" group goes last, so its values win over those of the class and the level.
        r.templatePath = "tower/Bottom";
        r.groups.emplace_back("bottom");
        return r;
    }
    if (name.starts_with(kFrame)) {
        const std::string_view grade = name.substr(kFrame.size());
        if (!Contains(kGradeNames, grade)) {
            return std::nullopt;
        }
        return Recipe{"ui/Frame", {"grade." + std::string(grade)}, {}};
    }
    for (const FixedPicture& f : kFixed) {
        if (f.name == name) {
            Recipe r{std::string(f.templatePath), {}, {}};
            if (!f.group.empty()) {
                r.groups.emplace_back(f.group);
            }
            return r;
        }
    }
    for (const FixedFamily& family : kFamilies) {
        if (!name.starts_with(family.prefix)) {
            continue;
        }
        const std::string_view member = name.substr(family.prefix.size());
        for (std::string_view m : family.members) {
            if (m == member) {
                return Recipe{std::string(family.templatePath),
                              {std::string(family.groupPrefix) + std::string(member)},
                              {}};
            }
        }
    }
    return std::nullopt;
}

// Judges the name alone and reads no file, so true does not promise that the template and palette
// groups exist.
bool ArtBook::Has(std::string_view spriteName) const {
    return Resolve(spriteName).has_value();
}

std::optional<std::string> ArtBook::Svg(std::string_view spriteName) const {
    if (auto it = svgCache.find(spriteName); it != svgCache.end()) {
        return it->second;
    }
    const std::optional<Recipe> recipe = Resolve(spriteName);
    // An unknown name gives no picture and no log line, unlike the failures in Build, which are
    // logged.
    if (!recipe) {
        return std::nullopt;
    }
    std::optional<std::string> svg = Build(spriteName, *recipe);
    // Only a finished picture is kept. A failed one is built again, and logs its error again, at
    // the next request.
    if (svg) {
        svgCache.emplace(std::string(spriteName), *svg);
    }
    return svg;
}

std::optional<std::string> ArtBook::Build(std::string_view name, const Recipe& recipe) const {
    if (!LoadPalette()) {
        return std::nullopt;
    }
    // Values: the common group, then the recipe's groups, then the values from the name.
    Values vars;
    std::vector<std::string> groups{"common"};
    groups.insert(groups.end(), recipe.groups.begin(), recipe.groups.end());
    for (const std::string& g : groups) {
        auto it = palette.find(g);
        if (it == palette.end()) {
            Log::Error("art: picture " + std::string(name) + " needs palette group " + g);
            return std::nullopt;
        }
        // Overwriting is what makes the common group a set of defaults: a key found both there and
        // in a group of the recipe takes the recipe's value.
        for (const auto& [key, value] : it->second) {
            vars[key] = value;
        }
    }
    for (const auto& [key, value] : recipe.values) {
        vars[key] = value;
    }
    // This reference points into templateCache while Expand may add more templates to it, so the
    // cache has to be a container that leaves its entries in place as it grows.
    const Loaded<std::string>& text = Template(recipe.templatePath);
    if (!text.Ok()) {
        Log::Error("art: picture " + std::string(name) + ": " + text.error);
        return std::nullopt;
    }
    // The lambda's return type is written out so that it passes on the cache's reference; a
    // deduced type would return a copy.
    Loaded<std::string> svg =
        Expand(text.value, vars, [this](std::string_view path) -> const Loaded<std::string>& {
            return Template(path);
        });
    if (!svg.Ok()) {
        Log::Error("art: picture " + std::string(name) + ": " + svg.error);
        return std::nullopt;
    }
    return std::move(svg.value);
}

namespace {

// One expansion with its budget: every placeholder met and every byte written counts against
// the picture's limits, so neither deep nor wide templates can run without end.
struct Expansion {
    const ArtBook::Values& vars;
    const ArtBook::TemplateSource& templates;
    std::string out;
    std::string error;
    size_t placeholders = 0;

    bool Append(std::string_view text) {
        // Tested before the text is added, so out never exceeds the limit; reaching it exactly is
        // allowed.
        if (out.size() + text.size() > ArtBook::kMaxSvgBytes) {
            error = "the picture grows past " + std::to_string(ArtBook::kMaxSvgBytes) + " bytes";
            return false;
        }
        out.append(text);
        return true;
    }

    // Writes the text up to the next placeholder, then runs the replacement in the same way one
    // level deeper, so values and included templates may hold placeholders themselves. With C set
    // to "red", "a{{C}}b" writes "a", runs "red" at depth 1 and then writes "b". A false return
    // ends the whole expansion, with the reason in error.
    bool Run(std::string_view text, int depth) {
        // Stops a template that includes itself, or a value that names its own key, if the other
        // limits have not done so first.
        if (depth > ArtBook::kMaxDepth) {
            error = "templates nest more than " + std::to_string(ArtBook::kMaxDepth) + " deep";
            return false;
        }
        size_t pos = 0;
        while (true) {
            const size_t open = text.find("{{", pos);
            if (open == std::string_view::npos)
                return Append(text.substr(pos));
            if (!Append(text.substr(pos, open - pos)))
                return false;
            // The first closing pair ends the placeholder, so a key cannot be put together from
            // another one: "{{A{{B}}" looks for the key "A{{B".
            const size_t close = text.find("}}", open + 2);
            if (close == std::string_view::npos) {
                error = "unclosed placeholder";
                return false;
            }
            if (++placeholders > ArtBook::kMaxPlaceholders) {
                error = "more than " + std::to_string(ArtBook::kMaxPlaceholders) + " placeholders";
                return false;
            }
            const std::string_view key = text.substr(open + 2, close - open - 2);
            std::string_view replacement;
            // A leading > includes a template: "{{>part}}" asks for the path "part". Without it
            // the key is looked up among the values.
            if (key.starts_with('>')) {
                const Loaded<std::string>& part = templates(key.substr(1));
                if (!part.Ok()) {
                    error = part.error;
                    return false;
                }
                replacement = part.value;
            } else if (auto it = vars.find(key); it != vars.end()) {
                replacement = it->second;
            } else {
                // A missing value is an error, while an empty one is accepted and writes nothing.
                error = "no value for " + ShownText::Of(key);
                return false;
            }
            if (!Run(replacement, depth + 1))
                return false;
            // Goes on behind the closing braces; the replacement was already expanded by the inner
            // call and is not scanned again.
            pos = close + 2;
        }
    }
};

} // namespace

Loaded<std::string> ArtBook::Expand(std::string_view text, const Values& vars,
                                    const TemplateSource& templates) {
    Expansion expansion{vars, templates, {}, {}, 0};
    // On failure the part written so far is dropped and only the reason is returned.
    if (!expansion.Run(text, 0)) {
        Loaded<std::string> failed;
        failed.error = std::move(expansion.error);
        return failed;
    }
    return Loaded<std::string>::Of(std::move(expansion.out));
}

// Reads each template once and caches the outcome, failures included, so a template that was
// missing is not looked for again.
const Loaded<std::string>& ArtBook::Template(std::string_view path) const {
    auto it = templateCache.find(path);
    if (it == templateCache.end()) {
        Loaded<std::string> entry;
        Loaded<std::optional<std::string>> read =
            Resources::ReadUnder(folder, std::string(path) + ".svg", kMaxFileBytes);
        // A read can end without text in two ways: with an error, or without one but with an empty
        // optional, which is reported as a missing template.
        if (!read.Ok())
            entry.error = read.error;
        else if (!read.value)
            entry.error = "missing template " + ShownText::Of(path);
        else
            entry.value = std::move(*read.value);
        it = templateCache.emplace(std::string(path), std::move(entry)).first;
    }
    return it->second;
}

bool ArtBook::LoadPalette() const {
    if (paletteLoaded) {
        return !palette.empty();
    }
    // Set before the file is read, so a failure is not tried again; from then on the empty palette
    // tells later calls that there is nothing to use.
    paletteLoaded = true;
    const std::filesystem::path file = folder / "palette.json";
    const Loaded<std::optional<std::string>> text =
        Resources::ReadUnder(folder, "palette.json", kMaxFileBytes);
    if (!text.Ok() || !text.value) {
        Log::Error("art: " + (text.Ok() ? "cannot read " + file.string() : text.error));
        return false;
    }
    // With exceptions turned off, bad syntax gives a discarded value. That is not an object
    // either, so the one test below covers both bad syntax and a wrong top level.
    const nlohmann::json doc = nlohmann::json::parse(*text.value, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("art: " + file.string() + " is not a JSON object of palette groups");
        return false;
    }
    for (const auto& [group, values] : doc.items()) {
        if (!values.is_object()) {
            continue; // notes and other non-group entries
        }
        // Creates the group even if no text value follows, so Build finds it and does not report
        // it as missing.
        auto& target = palette[group];
        for (const auto& [key, value] : values.items()) {
            // Values other than text, such as numbers, are skipped; a placeholder that relies on
            // one fails for want of a value.
            if (value.is_string()) {
                target[key] = value.get<std::string>();
            }
        }
    }
    return !palette.empty();
}

std::vector<std::string> ArtBook::FixedNames() {
    std::vector<std::string> names;
    for (const FixedPicture& f : kFixed) {
        names.emplace_back(f.name);
    }
    for (const FixedFamily& family : kFamilies) {
        for (std::string_view m : family.members) {
            names.push_back(std::string(family.prefix) + std::string(m));
        }
    }
    return names;
}

// The bottoms come from the caller because Resolve has no list of them; each should be letters and
// digits and start with a letter, or Resolve refuses the name. Every class gets 10 levels of 12
// types, 2 extra parts and the bottoms: with 3 bottoms that is 10 * 17 = 170 names.
std::vector<std::string> ArtBook::AllNames(std::span<const std::string> bottomNames) {
    std::vector<std::string> names;
    for (std::string_view cls : kClassNames) {
        const std::string prefix = "Tower_" + std::string(cls) + "_";
        for (int level = 0; level < kTowerLevels; ++level) {
            const std::string lv = "_" + LevelPart(level);
            for (std::string_view type : kTypeNames) {
                names.push_back(prefix + std::string(type) + lv);
            }
            names.push_back(prefix + std::string(kSupportPart) + lv);
            names.push_back(prefix + std::string(kShieldPart) + lv);
            for (const std::string& bottom : bottomNames) {
                names.push_back(prefix + bottom + lv);
            }
        }
    }
    for (int level = 0; level < kHomeLevels; ++level) {
        names.push_back("Tower_Base_" + LevelPart(level));
    }
    for (std::string_view grade : kGradeNames) {
        names.push_back("Sprite_Frame_" + std::string(grade));
    }
    const std::vector<std::string> fixed = FixedNames();
    names.insert(names.end(), fixed.begin(), fixed.end());
    return names;
}

} // namespace mk
