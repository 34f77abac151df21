/*
 * Reads a line-based text into a UiLayout that holds a theme (colours, fonts, depths, values,
 * styles, text areas) and a list of objects by path. UiLayout::Read starts from a copy of the base
 * layout, if there is one, and lets UiLayoutReader add to it: Split cuts a line into words and
 * Statement picks the function for the first word. Those functions return an empty string for
 * success or else the fault, and the first fault ends the reading without a layout. Theme names
 * are looked up while a line is read, so a colour, font, depth or style must come before its use
 * or be in the base.
 */
#include "data/UiLayout.h"

#include "platform/core/ShownText.h"
#include "platform/ui/ScreenAnchor.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace mk {

namespace {

constexpr float kScreenW = 1125;
constexpr float kScreenH = 2000;

// Spelled out as ranges, so the locale has no say and bytes outside ASCII are refused. A slash is
// not a name character either; IsPath cuts paths there before it tests the parts.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Letters, digits and "_-." not starting with '.' or '-' (so never "..").
bool IsName(std::string_view s) {
    if (s.empty() || s.size() > 80 || s.front() == '.' || s.front() == '-')
        return false;
    for (char c : s)
        if (!IsNameChar(c))
            return false;
    return true;
}

// A number within the layout's range; "screenW" and "screenH" are the screen's measures.
std::optional<float> Number(std::string_view w) {
    if (w == "screenW")
        return kScreenW;
    if (w == "screenH")
        return kScreenH;
    float v = 0;
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, v);
    // from_chars stops at the first character it can't use, so p != end refuses "12px". It does
    // accept "inf" and "nan", which is why isfinite is tested too. The limit itself still passes.
    if (w.empty() || ec != std::errc{} || p != end || !std::isfinite(v) ||
        std::abs(v) > UiLayout::kMaxUnits)
        return std::nullopt;
    return v;
}

std::optional<int> Integer(std::string_view w) {
    int v = 0;
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, v);
    // A number too large for an int is reported through ec, and the range then narrows what is
    // left to 100000 either way, both ends included.
    if (w.empty() || ec != std::errc{} || p != end || v < -100000 || v > 100000)
        return std::nullopt;
    return v;
}

// "X,Y".
std::optional<Vector2> Pair(std::string_view w) {
    // The cut is at the first comma, so "1,2,3" fails because "2,3" is not a number.
    const size_t comma = w.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<float> x = Number(w.substr(0, comma));
    const std::optional<float> y = Number(w.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Vector2{*x, *y};
}

// "top", "bottom-left", ...: ScreenAnchor::Edge values or-ed.
std::optional<uint8_t> Anchor(std::string_view w) {
    using A = ScreenAnchor;
    if (w == "centre")
        return A::Centre;
    uint8_t edges = 0;
    const size_t dash = w.find('-');
    const std::string_view first = w.substr(0, dash);
    if (first == "top")
        edges = A::Top;
    else if (first == "bottom")
        edges = A::Bottom;
    // With a dash, the part before it must be top or bottom: "left-top" ends here, while a lone
    // "left" goes on to the side test.
    if (dash != std::string_view::npos && edges == 0)
        return std::nullopt;
    // Without a dash the same word is tried as a side. "left" has no edge yet and gets Left; "top"
    // matches no side but keeps the Top it already has; "top-middle" is refused for its second
    // part.
    const std::string_view side = dash == std::string_view::npos ? first : w.substr(dash + 1);
    if (side == "left")
        edges |= A::Left;
    else if (side == "right")
        edges |= A::Right;
    else if (dash != std::string_view::npos || edges == 0)
        return std::nullopt;
    return edges;
}

std::optional<Color> Hex(std::string_view w) {
    if (w.size() != 6 && w.size() != 8)
        return std::nullopt;
    // The digits are checked one by one here, so FromHex is reached only with six or eight hex
    // digits.
    for (char c : w)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return std::nullopt;
    return Color::FromHex(w);
}

} // namespace

// The last part of the path: "a/b/c" gives "c", and a path without a slash is its own name. The
// view points into `path`, so it must not outlive the entry.
std::string_view UiLayout::Entry::Name() const {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
}

// Reads one text into a layout, a line at a time; the first fault ends the reading.
class UiLayoutReader {
public:
    // The reader keeps a reference to the layout and a view of the source name, so both must
    // outlive it.
    UiLayoutReader(UiLayout& out, std::string_view source) : out(out), source(source) {}

    std::string Read(std::string_view text) {
        size_t lineNo = 0;
        while (!text.empty()) {
            const size_t nl = text.find('\n');
            std::string_view line = text.substr(0, nl);
            text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
            // Counted before empty lines are skipped, so comments and blank lines use up kMaxLines
            // too and error numbers match the text.
            ++lineNo;
            if (lineNo > UiLayout::kMaxLines)
                return At(lineNo, "more than " + std::to_string(UiLayout::kMaxLines) + " lines");
            // Tested on the raw line before Split, so comments and spaces count towards the limit.
            if (line.size() > UiLayout::kMaxLineBytes)
                return At(lineNo, "a line longer than " + std::to_string(UiLayout::kMaxLineBytes) +
                                      " bytes");
            std::vector<std::string> words;
            if (std::string e = Split(line, words); !e.empty())
                return At(lineNo, e);
            if (words.empty())
                continue;
            if (std::string e = Statement(words, static_cast<int>(lineNo)); !e.empty())
                return At(lineNo, e);
        }
        return {};
    }

private:
    UiLayout& out;
    std::string_view source;

    // The fault quotes the file's own words: what is not a whole letter is escaped, so the
    // message is fit for the loading screen and the scene dump.
    std::string At(size_t line, std::string_view what) const {
        return std::string(source) + ": line " + std::to_string(line) + ": " +
               ShownText::Of(what, UiLayout::kMaxLineBytes + 200);
    }

    // Words split at spaces; a double-quoted part keeps its spaces (\" and \n inside it are a
    // quote and a line break), '#' outside quotes ends the line.
    static std::string Split(std::string_view line, std::vector<std::string>& words) {
        std::string word;
        // Tells an empty quoted word from no word at all: a bare "" sets this flag and is pushed
        // as an empty word, while a run of spaces pushes nothing.
        bool inWord = false;
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                // A backslash before any other character, or as the line's last one, is taken as
                // an ordinary character by the branches below.
                if (c == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == 'n')) {
                    word += line[i + 1] == 'n' ? '\n' : '"';
                    ++i;
                } else if (c == '"') {
                    // Closing the quote does not end the word, so text="Hello there" is one word,
                    // and letters right after the quote still join it.
                    quoted = false;
                } else if (c == '\t' || static_cast<unsigned char>(c) < 0x20) {
                    return "a control character in a quoted text";
                } else {
                    word += c;
                }
                continue;
            }
            // This applies in the middle of a word as well: what was gathered so far is still
            // pushed after the loop, and a colour written as #FF0000 would lose all its digits.
            if (c == '#')
                break;
            // The carriage return counts as a space, so lines that end in CR LF read the same as
            // lines that end in LF.
            if (c == ' ' || c == '\t' || c == '\r') {
                if (inWord)
                    words.push_back(std::move(word));
                // The word may just have been moved from, which leaves its content unspecified;
                // clearing makes it empty for the next one.
                word.clear();
                inWord = false;
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return "a control character";
            if (c == '"')
                quoted = true;
            else
                word += c;
            inWord = true;
        }
        // Read has cut the text at line feeds already, so a quote can't run on into the next line;
        // a line break in a text is written as \n.
        if (quoted)
            return "a quoted text that does not end";
        if (inWord)
            words.push_back(std::move(word));
        return {};
    }

    // "key=value" cut in two; false for a word without '='.
    static bool KeyValue(std::string_view word, std::string_view& key, std::string_view& value) {
        // The first '=' is the cut, so a value may hold more of them: text=a=b gives the key
        // "text" and the value "a=b". A word that starts with '=' has no key and is refused. Both
        // results are views into `word`.
        const size_t eq = word.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return false;
        key = word.substr(0, eq);
        value = word.substr(eq + 1);
        return true;
    }

    // Adds one named item to a map of the theme. Because emplace does not overwrite, a name that
    // is already there is a fault, and that includes names copied from the base layout: a layout
    // can add to its base but not redefine it.
    template <typename Map>
    std::string Define(Map& map, const std::string& name, typename Map::mapped_type value,
                       std::string_view what) {
        if (!IsName(name))
            return "a " + std::string(what) + " needs a plain name, not \"" + name + "\"";
        if (!map.emplace(name, std::move(value)).second)
            return "the " + std::string(what) + " " + name + " is named twice";
        return {};
    }

    std::string Statement(const std::vector<std::string>& w, int line) {
        // The first word decides, and whatever is not a statement is read as an object's path. The
        // eight statement words are therefore taken as names for objects at the root, and a
        // misspelt statement is reported by ObjectLine.
        const std::string& head = w[0];
        if (head == "colour")
            return ColourLine(w);
        if (head == "font")
            return FontLine(w);
        if (head == "depth")
            return DepthLine(w);
        if (head == "value")
            return ValueLine(w);
        if (head == "button")
            return ButtonLine(w);
        if (head == "panel")
            return PanelLine(w);
        if (head == "popup")
            return PopupLine(w);
        if (head == "text")
            return TextAreaLine(w);
        return ObjectLine(w, line);
    }

    std::string ColourLine(const std::vector<std::string>& w) {
        // As in the other statement functions, a line of the wrong shape is answered with the form
        // it should have, which becomes the error text.
        if (w.size() != 3)
            return "colour NAME RRGGBB[AA]";
        const std::optional<Color> c = Hex(w[2]);
        if (!c)
            return "colour " + w[1] + ": \"" + w[2] + "\" is not RRGGBB or RRGGBBAA";
        return Define(out.colours, w[1], *c, "colour");
    }

    std::string FontLine(const std::vector<std::string>& w) {
        std::optional<float> size = w.size() == 3 ? Number(w[2]) : std::nullopt;
        if (!size || *size <= 0)
            return "font NAME SIZE, a size above 0";
        return Define(out.fonts, w[1], *size, "font");
    }

    std::string DepthLine(const std::vector<std::string>& w) {
        const std::optional<int> d = w.size() == 3 ? Integer(w[2]) : std::nullopt;
        if (!d)
            return "depth NAME N";
        return Define(out.depths, w[1], *d, "depth");
    }

    std::string ValueLine(const std::vector<std::string>& w) {
        // The lower bound is tested first because the subtraction is unsigned: with a single word,
        // w.size() - 2 would wrap to a huge number.
        if (w.size() < 3 || w.size() - 2 > UiLayout::kMaxValues)
            return "value NAME N [N...], up to " + std::to_string(UiLayout::kMaxValues) +
                   " numbers";
        // Gathered in a local list, so a bad number halfway leaves no shortened value in the
        // theme.
        std::vector<float> numbers;
        for (size_t i = 2; i < w.size(); ++i) {
            const std::optional<float> n = Number(w[i]);
            if (!n)
                return "value " + w[1] + ": \"" + w[i] + "\" is not a number in range";
            numbers.push_back(*n);
        }
        return Define(out.values, w[1], std::move(numbers), "value");
    }

    // Copies the named colour into the setting, so the result holds the colour itself and not its
    // name. On a fault `into` keeps what it had.
    std::string ColourKey(std::string_view name, Color& into) const {
        const Color* c = out.FindColour(name);
        if (c == nullptr)
            return "no colour " + std::string(name) + " in the theme";
        into = *c;
        return {};
    }

    std::string FontKey(std::string_view name, float& into) const {
        auto it = out.fonts.find(name);
        if (it == out.fonts.end())
            return "no font " + std::string(name) + " in the theme";
        into = it->second;
        return {};
    }

    // Runs `setting` on each key=value word of `w` from `first` on; the first fault ends it.
    // `setting` gives a fault, or "" when it took the setting, or "?" when it takes no such
    // setting.
    template <typename F>
    static std::string EachSetting(const std::vector<std::string>& w, size_t first,
                                   std::string_view what, F setting) {
        // Settings are taken from left to right, so a key given twice keeps its last value.
        for (size_t i = first; i < w.size(); ++i) {
            std::string_view key;
            std::string_view value;
            if (!KeyValue(w[i], key, value))
                return "\"" + w[i] + "\" is not key=value";
            std::string e = setting(key, value);
            // The marker is turned into a message here, where the whole word is at hand to be
            // quoted.
            if (e == "?")
                e = "a " + std::string(what) + " has no setting \"" + w[i] + "\"";
            if (!e.empty())
                return e;
        }
        return {};
    }

    std::string ButtonLine(const std::vector<std::string>& w) {
        if (w.size() < 2)
            return "button NAME picture=P caption=COLOUR font=FONT inset=X,Y";
        // Built apart from the theme and handed over by Define at the end, so a fault in one
        // setting adds no half-made style. Settings that are left out keep the defaults of
        // ButtonStyle.
        UiLayout::ButtonStyle style;
        std::string e =
            EachSetting(w, 2, "button style", [&](std::string_view key, std::string_view value) {
                // A picture with a bad name fails this test, matches none of the keys below and
                // ends as "?", so it is reported like an unknown setting.
                if (key == "picture" && IsName(value)) {
                    style.picture = value;
                    return std::string();
                }
                if (key == "caption")
                    return ColourKey(value, style.caption);
                if (key == "font")
                    return FontKey(value, style.fontSize);
                if (key != "inset" || !Pair(value))
                    return std::string("?");
                style.inset = *Pair(value);
                return std::string();
            });
        return !e.empty() ? e : Define(out.buttons, w[1], std::move(style), "button style");
    }

    std::string PanelLine(const std::vector<std::string>& w) {
        if (w.size() < 2)
            return "panel NAME [picture=P] [colour=C] [border=C] [pad=N]";
        UiLayout::PanelStyle style;
        std::string e =
            EachSetting(w, 2, "panel style", [&](std::string_view key, std::string_view value) {
                if (key == "picture" && IsName(value)) {
                    style.picture = value;
                    return std::string();
                }
                if (key == "colour")
                    return ColourKey(value, style.colour);
                if (key == "border") {
                    Color c;
                    std::string fault = ColourKey(value, c);
                    // Assigned even when the colour was not found; the fault returned next ends
                    // the line before Define, so that value goes nowhere.
                    style.border = c;
                    return fault;
                }
                // A pad of 0 is taken and a negative one is refused.
                if (key != "pad" || !Number(value) || *Number(value) < 0)
                    return std::string("?");
                style.pad = *Number(value);
                return std::string();
            });
        return !e.empty() ? e : Define(out.panels, w[1], std::move(style), "panel style");
    }

    std::string PopupLine(const std::vector<std::string>& w) {
        if (w.size() < 2)
            return "popup NAME from=S duration=SECONDS curve=CURVE";
        UiLayout::PopupStyle style;
        std::string e =
            EachSetting(w, 2, "popup style", [&](std::string_view key, std::string_view value) {
                // Read before the key is known: for curve=easeIn it is simply empty, and the
                // branches that need a number test it.
                const std::optional<float> n = Number(value);
                // The lower bounds differ: duration=0 is allowed, from=0 is not. Both go up to 10
                // inclusive.
                if (key == "from" && n && *n > 0 && *n <= 10)
                    style.from = *n;
                else if (key == "duration" && n && *n >= 0 && *n <= 10)
                    style.duration = *n;
                else if (key == "curve" && Curve(value))
                    style.curve = *Curve(value);
                else
                    return std::string("?");
                return std::string();
            });
        return !e.empty() ? e : Define(out.popups, w[1], style, "popup style");
    }

    static std::optional<Tween::Curve> Curve(std::string_view v) {
        using C = Tween::Curve;
        if (v == "linear")
            return C::Linear;
        if (v == "easeIn")
            return C::EaseIn;
        if (v == "easeOut")
            return C::EaseOut;
        if (v == "easeInOut")
            return C::EaseInOut;
        if (v == "overshoot")
            return C::Overshoot;
        return std::nullopt;
    }

    std::string TextAreaLine(const std::vector<std::string>& w) {
        if (w.size() < 3 || w.size() - 2 > UiLayout::kMaxValues)
            return "text PICTURE L,B,R,T [L,B,R,T...]";
        std::vector<UiLayout::Area> areas;
        for (size_t i = 2; i < w.size(); ++i) {
            float v[4] = {};
            std::string_view rest = w[i];
            for (int k = 0; k < 4; ++k) {
                const size_t comma = rest.find(',');
                const std::optional<float> n = Number(rest.substr(0, comma));
                // A comma must follow each of the first three numbers and must not follow the
                // fourth. "0,0,1" fails at k = 2, where the comma is missing; "0,0,1,1,1" fails at
                // k = 3, where there is one too many.
                if (!n || (k < 3) == (comma == std::string_view::npos))
                    return "text " + w[1] + ": \"" + w[i] + "\" is not L,B,R,T";
                v[k] = *n;
                rest =
                    comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            }
            // Two lower and two upper bounds are enough: left is at least 0 and less than right,
            // so right is above 0 as well, and the same goes for bottom and top. An area without
            // width or height is refused.
            if (v[0] < 0 || v[1] < 0 || v[2] > 1 || v[3] > 1 || v[0] >= v[2] || v[1] >= v[3])
                return "text " + w[1] + ": \"" + w[i] + "\" is not an area inside 0..1";
            areas.push_back({v[0], v[1], v[2], v[3]});
        }
        return Define(out.textAreas, w[1], std::move(areas), "picture's text");
    }

    static std::optional<UiLayout::Kind> KindOf(std::string_view w) {
        using K = UiLayout::Kind;
        if (w == "object")
            return K::Object;
        if (w == "sprite")
            return K::Sprite;
        if (w == "label")
            return K::Label;
        if (w == "button")
            return K::Button;
        if (w == "bar")
            return K::Bar;
        if (w == "popup")
            return K::Popup;
        if (w == "panel")
            return K::Panel;
        return std::nullopt;
    }

    // "a/b/c": plain names, not too deep; the first may start with '@' (a template).
    static bool IsPath(std::string_view path) {
        if (!path.empty() && path.front() == '@')
            path.remove_prefix(1);
        size_t parts = 0;
        while (true) {
            const size_t slash = path.find('/');
            // An empty part is not a name, so "a//b", "/a" and "a/" all fail here. The part is
            // counted only once its name has passed, and exactly kMaxPathDepth parts are still
            // allowed.
            if (!IsName(path.substr(0, slash)) || ++parts > UiLayout::kMaxPathDepth)
                return false;
            if (slash == std::string_view::npos)
                return true;
            path.remove_prefix(slash + 1);
        }
    }

    std::string DepthKey(std::string_view v, int& into) const {
        // The search starts at the second character so that a leading minus stays with its number:
        // "-5" has no offset, while "popup-2" is the name "popup" with offset -2. The first sign
        // found is the cut, so a depth whose own name has a '-' inside can't be reached from here.
        const size_t sign = v.find_first_of("+-", 1);
        const std::string_view name = v.substr(0, sign);
        int offset = 0;
        if (sign != std::string_view::npos) {
            const std::optional<int> n = Integer(v.substr(sign + 1));
            if (!n || *n > 1000)
                return "depth \"" + std::string(v) + "\" is not NAME, NAME+N or NAME-N";
            offset = v[sign] == '-' ? -*n : *n;
        }
        // A bare number is taken as the depth itself, even if the theme has a depth of that name.
        // With an offset the first part is always looked up, so "5+2" needs a depth named "5".
        if (const std::optional<int> n = Integer(name); n && sign == std::string_view::npos) {
            into = *n;
            return {};
        }
        auto it = out.depths.find(name);
        if (it == out.depths.end())
            return "no depth " + std::string(name) + " in the theme";
        into = it->second + offset;
        return {};
    }

    std::string ObjectLine(const std::vector<std::string>& w, int line) {
        if (!IsPath(w[0]))
            return "\"" + w[0] + "\" is neither a statement nor an object's path";
        const std::optional<UiLayout::Kind> kind = w.size() >= 2 ? KindOf(w[1]) : std::nullopt;
        if (!kind)
            return w[0] + ": a kind (object, sprite, label, button, bar, popup or panel) "
                          "follows the path";
        // Objects copied from the base layout are in byPath too, so their paths can't be used
        // again, but they may serve as parents below.
        if (out.byPath.count(w[0]) != 0)
            return w[0] + " is named twice";
        const size_t slash = w[0].rfind('/');
        // Checking the direct parent is enough, since that one had to pass the same test. Objects
        // are therefore added to `entries` after their parents, and a walk from front to back
        // meets a parent before its children.
        if (slash != std::string::npos && out.byPath.count(w[0].substr(0, slash)) == 0)
            return w[0] + ": its parent " + w[0].substr(0, slash) + " comes first";
        UiLayout::Entry e;
        e.path = w[0];
        e.line = line;
        // Set before the settings are read, because Style chooses its map by the kind.
        e.kind = *kind;
        for (size_t i = 2; i < w.size(); ++i) {
            if (std::string fault = Setting(e, w[i]); !fault.empty())
                return w[0] + ": " + fault;
        }
        // Left until all settings are in: size and collider may come in either order, and the need
        // for a size depends on both the kind and the collider.
        if (std::string fault = Complete(e); !fault.empty())
            return w[0] + ": " + fault;
        if (std::string fault = AnchorFault(e); !fault.empty())
            return w[0] + ": " + fault;
        // The map holds a position and not a pointer, so it stays right when the vector grows and
        // when the whole layout is copied as a base. This line must come before the push, which
        // moves the path out of `e`.
        out.byPath.emplace(e.path, out.entries.size());
        out.entries.push_back(std::move(e));
        return {};
    }

    std::string Setting(UiLayout::Entry& e, const std::string& word) {
        std::string_view key;
        std::string_view v;
        if (!KeyValue(word, key, v))
            return "\"" + word + "\" is not key=value";
        // Made up front because several branches share it: a known key with an unusable value and
        // an unknown key give the same message.
        const std::string bad = "\"" + word + "\" is not a setting it takes";
        if (key == "at" || key == "size" || key == "pivot" || key == "caption.at" ||
            key == "caption.size") {
            const std::optional<Vector2> p = Pair(v);
            if (!p)
                return "\"" + word + "\" is not X,Y";
            if (key == "at") {
                e.at = *p;
            } else if (key == "size" && p->x >= 0 && p->y >= 0) {
                // A negative size fails this test and falls through to the shared refusal. Zero
                // passes here; Complete decides later whether the kind can do without a size.
                e.size = *p;
                // The flags come from the words, not the numbers: size=screenW,300 gives 1125 by
                // 300 and sets growWidth, while size=1125,300 gives the same size without it.
                e.growWidth = v.substr(0, v.find(',')) == "screenW";
                e.growHeight = v.substr(v.find(',') + 1) == "screenH";
            } else if (key == "pivot")
                e.pivot = *p;
            else if (key == "caption.at")
                e.captionAt = *p;
            else if (key == "caption.size" && p->x >= 0 && p->y >= 0)
                e.captionSize = *p;
            else
                return bad;
            return {};
        }
        if (key == "depth")
            return DepthKey(v, e.depth);
        if (key == "colour")
            return ColourKey(v, e.colour);
        if (key == "font")
            return FontKey(v, e.fontSize);
        if (key == "caption.font") {
            float size = 0;
            std::string fault = FontKey(v, size);
            // Set even when the font is unknown; the fault then drops the whole entry.
            e.captionFont = size;
            return fault;
        }
        if (key == "text") {
            // Taken as it is, so an empty text and one with line breaks from \n are both accepted.
            e.text = v;
            return {};
        }
        // The four keys share one check and one assignment, and the chain below picks the field
        // that receives the value. A name that fails IsName drops through to the refusal at the
        // end.
        if ((key == "picture" || key == "tag" || key == "back" || key == "fill") && IsName(v)) {
            (key == "picture" ? e.picture
             : key == "tag"   ? e.tag
             : key == "back"  ? e.back
                              : e.fill) = v;
            return {};
        }
        if (key == "align") {
            using A = Label::Alignment;
            if (v == "left" || v == "center" || v == "right") {
                e.align = v == "left" ? A::Left : v == "right" ? A::Right : A::Center;
                return {};
            }
            return bad;
        }
        if (key == "fit") {
            using O = Label::Overflow;
            if (v == "shrink" || v == "wrap" || v == "free") {
                e.fit = v == "shrink" ? O::Shrink : v == "wrap" ? O::Wrap : O::Free;
                return {};
            }
            return bad;
        }
        // Only "yes" and "no" count; active=true reaches the refusal at the end.
        if ((key == "active" || key == "collider") && (v == "yes" || v == "no")) {
            (key == "active" ? e.active : e.collider) = v == "yes";
            return {};
        }
        if (key == "style")
            return Style(e, v);
        if (key == "anchor") {
            const std::optional<uint8_t> edges = Anchor(v);
            if (!edges)
                return "\"" + word +
                       "\" is not an anchor (centre, top, bottom, left, right, top-left, ...)";
            e.anchor = *edges;
            return {};
        }
        return bad;
    }

    std::string Style(UiLayout::Entry& e, std::string_view name) {
        const std::string missing = "no " + std::string(name) + " style in the theme";
        // The kind selects the map, so a button and a panel style may share a name without
        // clashing. The style is copied into the entry, which then needs no theme to be read.
        switch (e.kind) {
        case UiLayout::Kind::Button: {
            auto it = out.buttons.find(name);
            if (it == out.buttons.end())
                return missing;
            e.button = it->second;
            return {};
        }
        case UiLayout::Kind::Panel: {
            auto it = out.panels.find(name);
            if (it == out.panels.end())
                return missing;
            e.panel = it->second;
            return {};
        }
        case UiLayout::Kind::Popup: {
            auto it = out.popups.find(name);
            if (it == out.popups.end())
                return missing;
            e.popup = it->second;
            return {};
        }
        default:
            return "only buttons, panels and popups take a style";
        }
    }

    // An anchored object under an anchored one would move with the screen twice.
    std::string AnchorFault(const UiLayout::Entry& e) const {
        if (e.anchor == 0)
            return {};
        // Climbs from the parent to the root: for "a/b/c" it tests "a/b" and then "a". Looking
        // upwards is enough, because an object's children can't have been read before it. The test
        // for slash > 0 keeps slash - 1 from wrapping.
        for (size_t slash = e.path.rfind('/'); slash != std::string::npos && slash > 0;
             slash = e.path.rfind('/', slash - 1)) {
            const std::string up = e.path.substr(0, slash);
            auto it = out.byPath.find(up);
            if (it != out.byPath.end() && out.entries[it->second].anchor != 0)
                return "anchored inside " + up + ", which is anchored already";
        }
        return {};
    }

    // What a kind needs: a size for what is drawn or touched.
    static std::string Complete(const UiLayout::Entry& e) {
        using K = UiLayout::Kind;
        // A sprite may start without a width or height its code gives it later.
        const bool sized = e.kind == K::Label || e.kind == K::Button || e.kind == K::Bar ||
                           e.kind == K::Panel || e.collider;
        // Both measures must be above 0, so size=0,50 fails for a label. An object or a popup gets
        // by without a size unless it has a collider.
        if (sized && (e.size.x <= 0 || e.size.y <= 0))
            return "a size above 0 (size=W,H)";
        return {};
    }
};

Loaded<UiLayout> UiLayout::Read(std::string_view text, std::string_view source,
                                const UiLayout* base) {
    // The base is copied and stays unchanged, so one theme can serve several layouts, and the
    // result does not depend on the base afterwards.
    UiLayout layout = base != nullptr ? *base : UiLayout{};
    UiLayoutReader reader(layout, source);
    if (std::string e = reader.Read(text); !e.empty()) {
        // The layout may be half filled at this point; only the error is returned and the rest is
        // dropped.
        Loaded<UiLayout> failed;
        failed.error = std::move(e);
        return failed;
    }
    return Loaded<UiLayout>::Of(std::move(layout));
}

// Returns null for an unknown path. The pointer leads into `entries`, so it holds only as long as
// that vector is neither changed nor destroyed.
const UiLayout::Entry* UiLayout::Find(std::string_view path) const {
    auto it = byPath.find(path);
    return it == byPath.end() ? nullptr : &entries[it->second];
}

std::vector<const UiLayout::Entry*> UiLayout::Below(std::string_view path) const {
    std::vector<const Entry*> below;
    // The closing slash keeps out the object itself and its namesakes: "lobby" matches "lobby/a"
    // and "lobby/a/b", but not "lobby2/a". The matches come at every depth and in the order of
    // `entries`.
    const std::string prefix = std::string(path) + "/";
    for (const Entry& e : entries)
        if (e.path.compare(0, prefix.size(), prefix) == 0)
            below.push_back(&e);
    return below;
}

const Color* UiLayout::FindColour(std::string_view name) const {
    auto it = colours.find(name);
    return it == colours.end() ? nullptr : &it->second;
}

const std::vector<float>* UiLayout::FindValues(std::string_view name) const {
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

const std::vector<UiLayout::Area>* UiLayout::TextAreas(std::string_view picture) const {
    auto it = textAreas.find(picture);
    return it == textAreas.end() ? nullptr : &it->second;
}

// An unknown name gives white here, whereas a layout line that names one is a fault. Callers that
// must tell the difference use FindColour, which gives null.
Color UiLayout::Colour(std::string_view name) const {
    const Color* c = FindColour(name);
    return c != nullptr ? *c : Color::White();
}

// An unknown name and an index past the end both give 0, which looks the same as a stored 0;
// FindValues tells them apart.
float UiLayout::Value(std::string_view name, std::size_t index) const {
    const std::vector<float>* v = FindValues(name);
    return v != nullptr && index < v->size() ? (*v)[index] : 0.0f;
}

} // namespace mk
