#pragma once

#include "platform/core/Loaded.h"
#include "platform/core/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tween.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// A screen's interface as data: the theme (named colours, font sizes, draw depths, button,
// panel and popup styles, where text may sit on a picture) and the objects of the screen
// (name, place, size, depth, text, colour and font keys), read from the text files under
// resources/ui/. The scene builders make the objects from it and wire their behaviours.
//
// One statement a line; '#' starts a comment. Theme lines:
//   colour NAME RRGGBB[AA]
//   font NAME SIZE                    a line height in interface units
//   depth NAME N
//   value NAME N [N...]               numbers a builder lays repeated objects out by
//   button NAME picture=P caption=COLOUR font=FONT inset=X,Y
//   panel NAME [picture=P] [colour=C] [border=C] [pad=N]
//   popup NAME from=S duration=SECONDS curve=linear|easeIn|easeOut|easeInOut|overshoot
//   text PICTURE L,B,R,T [L,B,R,T...] where on the picture text may sit, as fractions of its
//                                     width and height from its bottom-left corner
// Object lines: a path from the scene's root (or from a template, "@Name/..."), a kind, and
// key=value settings; a path's parent comes before it.
//   PATH object|sprite|label|button|bar|popup|panel [key=value...]
//   at=X,Y size=W,H depth=NAME[+N|-N] colour=NAME
//   font=NAME text="..." picture=NAME align=left|center|right fit=shrink|wrap|free
//   active=no collider=yes style=NAME pivot=X,Y tag=NAME back=PICTURE fill=PICTURE
//   caption.at=X,Y caption.size=W,H caption.font=NAME (a button's caption)
//   anchor=centre|top|bottom|left|right|top-left|top-right|bottom-left|bottom-right
// Places and sizes are on the design screen, screenW x screenH (1125 x 2000 units). A screen
// of another shape grows that frame in its long direction (see ScreenShape): an object
// anchored at an edge keeps its distance from that edge, one sized screenW (or screenH) grows
// with the screen, everything else keeps its place about the centre. An anchored object's
// ancestors are not anchored (it would move twice).
class UiLayout {
public:
    // Texts of more lines or statements than these are refused.
    static constexpr std::size_t kMaxLines = 4000;
    static constexpr std::size_t kMaxLineBytes = 1000;
    static constexpr std::size_t kMaxPathDepth = 16;
    static constexpr std::size_t kMaxValues = 64;
    // Every coordinate and size lies within this many units of 0.
    static constexpr float kMaxUnits = 10000;

    enum class Kind { Object, Sprite, Label, Button, Bar, Popup, Panel };

    struct ButtonStyle {
        std::string picture;
        Color caption = Color::White();
        float fontSize = 40;
        Vector2 inset{30, 20}; // how much narrower and shorter the caption is than the button
    };
    struct PanelStyle {
        std::string picture;
        Color colour = Color::White();
        std::optional<Color> border; // drawn `pad` units wider on every side, one depth under
        float pad = 0;
    };
    struct PopupStyle {
        float from = 0.6f; // the scale it opens from
        float duration = 0.2f;
        Tween::Curve curve = Tween::Curve::EaseOut;
    };
    // A rectangle in fractions of a picture's width and height from its bottom-left corner.
    struct Area {
        float left = 0;
        float bottom = 0;
        float right = 1;
        float top = 1;
    };

    struct Entry {
        std::string path;
        int line = 0;
        Kind kind = Kind::Object;
        Vector2 at;
        Vector2 size;
        int depth = 0;
        Color colour = Color::White();
        float fontSize = 40;
        std::string text;
        std::string picture;
        Label::Alignment align = Label::Alignment::Center;
        // A text longer than its box (a long name the game sets) shrinks to fit.
        Label::Overflow fit = Label::Overflow::Shrink;
        bool active = true;
        bool collider = false;
        // ScreenAnchor::Edge values; a size given as screenW or screenH grows with the screen.
        uint8_t anchor = 0;
        bool growWidth = false;
        bool growHeight = false;
        Vector2 pivot{0.5f, 0.5f};
        std::string tag;
        std::string back; // a bar's pictures
        std::string fill;
        // A button's caption, a panel's look, a popup's opening.
        ButtonStyle button;
        Vector2 captionAt;
        std::optional<Vector2> captionSize;
        std::optional<float> captionFont;
        PanelStyle panel;
        PopupStyle popup;

        // The last part of the path.
        std::string_view Name() const;
    };

    // Reads `text` (named `source` in errors, "ui/Lobby: line 12: ..."), on top of what
    // `base` holds: a screen's file is read over the theme's, so it names the theme's keys.
    static Loaded<UiLayout> Read(std::string_view text, std::string_view source,
                                 const UiLayout* base = nullptr);

    // The object at `path`, or null.
    const Entry* Find(std::string_view path) const;
    // The objects under `path` (children, grandchildren...), in file order.
    std::vector<const Entry*> Below(std::string_view path) const;
    const std::vector<Entry>& Entries() const { return entries; }

    // Theme look-ups; null when the name is not in the theme.
    const Color* FindColour(std::string_view name) const;
    const std::vector<float>* FindValues(std::string_view name) const;
    // The areas where text may sit on `picture`; null when the theme gives none, which means
    // no text belongs on it (an icon, a picture of a thing).
    const std::vector<Area>* TextAreas(std::string_view picture) const;

    // Theme values the builders need by name; 0 (and white) for a name the theme lacks, which
    // the reader of the screen's file has already refused if that file named it.
    Color Colour(std::string_view name) const;
    float Value(std::string_view name, std::size_t index = 0) const;

private:
    std::map<std::string, Color, std::less<>> colours;
    std::map<std::string, float, std::less<>> fonts;
    std::map<std::string, int, std::less<>> depths;
    std::map<std::string, std::vector<float>, std::less<>> values;
    std::map<std::string, ButtonStyle, std::less<>> buttons;
    std::map<std::string, PanelStyle, std::less<>> panels;
    std::map<std::string, PopupStyle, std::less<>> popups;
    std::map<std::string, std::vector<Area>, std::less<>> textAreas;
    std::vector<Entry> entries;
    std::map<std::string, std::size_t, std::less<>> byPath;

    friend class UiLayoutReader;
};

} // namespace mk
