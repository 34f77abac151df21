// The interface layout reader: a screen's file over the theme, with each fault named by file
// and line; and the game's own files read.
#include "data/UiLayout.h"

#include "platform/resources/Resources.h"
#include "platform/ui/ScreenAnchor.h"

#include <gtest/gtest.h>

#include <string>

namespace mk {
namespace {

// Holds one statement of each kind that the tests look up: colours with six or eight hex digits, a
// font size, a depth, the three styles and the text areas of a picture. Styles name colours and
// fonts declared above them.
constexpr const char* kTheme = R"(# a theme
colour gold FFD34D
colour dim  05081090
font title 64
depth popup 200
button green picture=Button_Green caption=gold font=title inset=30,20
panel framed colour=gold border=dim pad=8
popup open from=0.6 duration=0.2 curve=overshoot
text Button_Green 0.06,0.16,0.94,0.9 0,0,1,0.1
)";

Loaded<UiLayout> Theme() {
    // A theme is read by the same function as a screen, only without a theme below it. Callers
    // keep the result in a local, since a screen's read takes a pointer to its value.
    return UiLayout::Read(kTheme, "ui/Theme");
}

TEST(UiLayoutTest, AScreenNamesTheThemesKeysAndKeepsItsObjectsInFileOrder) {
    const Loaded<UiLayout> theme = Theme();
    ASSERT_TRUE(theme.Ok()) << theme.error;
    // The Title and Ok statements are split over two literals but have one line feed each, so they
    // remain single lines of the layout. Parents stand before their children, as the reader
    // demands.
    const Loaded<UiLayout> read = UiLayout::Read(
        "UI object\n"
        "UI/Pop popup style=open\n"
        "UI/Pop/Panel panel size=800,900 style=framed depth=popup\n"
        "UI/Pop/Panel/Title label at=0,340 size=700,80 text=\"YOU \\\"GOT\\\"\" font=title "
        "colour=gold depth=popup+1 align=left fit=wrap  # a comment\n"
        "UI/Pop/Panel/Ok button at=0,-350 size=300,120 style=green text=\"OK\" depth=popup-1 "
        "caption.at=0,4 caption.size=100,50\n"
        "UI/Back sprite size=screenW,screenH colour=dim collider=yes active=no tag=Dim\n"
        "value cells 260 300\n",
        "ui/Lobby", &theme.value);
    ASSERT_TRUE(read.Ok()) << read.error;
    const UiLayout& l = read.value;
    // The objects are UI, Pop, Panel, Title, Ok and Back. The value statement is stored apart and
    // makes no entry.
    ASSERT_EQ(l.Entries().size(), 6u);
    const UiLayout::Entry* title = l.Find("UI/Pop/Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->line, 4);
    EXPECT_EQ(title->Name(), "Title");
    // Escaped quotes inside a quoted text come out as plain ones, and the # comment after the
    // attributes is dropped.
    EXPECT_EQ(title->text, "YOU \"GOT\"");
    EXPECT_FLOAT_EQ(title->fontSize, 64);
    // Depths may be given relative to a name of the theme: popup is 200, so popup+1 is 201 and the
    // button's popup-1 below is 199.
    EXPECT_EQ(title->depth, 201);
    EXPECT_EQ(title->colour, Color::FromHex("FFD34D"));
    EXPECT_EQ(title->align, Label::Alignment::Left);
    EXPECT_EQ(title->fit, Label::Overflow::Wrap);
    const UiLayout::Entry* ok = l.Find("UI/Pop/Panel/Ok");
    EXPECT_EQ(ok->depth, 199);
    // The style is resolved while reading, so the entry carries the theme's picture and the
    // caption's real colour, not the names.
    EXPECT_EQ(ok->button.picture, "Button_Green");
    EXPECT_EQ(ok->button.caption, Color::FromHex("FFD34D"));
    EXPECT_FLOAT_EQ(ok->captionSize->x, 100);
    const UiLayout::Entry* back = l.Find("UI/Back");
    // The words screenW and screenH stand for the design size of 1125 by 2000.
    EXPECT_FLOAT_EQ(back->size.x, 1125);
    EXPECT_FLOAT_EQ(back->size.y, 2000);
    EXPECT_TRUE(back->collider);
    EXPECT_FALSE(back->active);
    EXPECT_EQ(back->tag, "Dim");
    EXPECT_FLOAT_EQ(l.Find("UI/Pop")->popup.from, 0.6f);
    // The border names dim, whose eighth and seventh digits are its alpha, so 90 has to come
    // through the style too.
    EXPECT_EQ(l.Find("UI/Pop/Panel")->panel.border, Color::FromHex("05081090"));
    // Below a path: its descendants in file order, not its siblings.
    const std::vector<const UiLayout::Entry*> below = l.Below("UI/Pop");
    // Panel, Title and Ok. UI/Pop itself is left out, and so is UI/Back, which shares only the
    // parent.
    ASSERT_EQ(below.size(), 3u);
    EXPECT_EQ(below[0]->path, "UI/Pop/Panel");
    EXPECT_EQ(below[2]->path, "UI/Pop/Panel/Ok");
    // The numbers of a value count from 0, so index 1 of "260 300" is 300.
    EXPECT_FLOAT_EQ(l.Value("cells", 1), 300);
    // The screen has no text statement, so these areas come from the theme: its eight numbers form
    // two areas of four. A picture without areas gives a null pointer, not an empty list.
    ASSERT_NE(l.TextAreas("Button_Green"), nullptr);
    EXPECT_EQ(l.TextAreas("Button_Green")->size(), 2u);
    EXPECT_EQ(l.TextAreas("Icon_Coin"), nullptr);
}

TEST(UiLayoutTest, EachFaultIsNamedByFileAndLine) {
    const Loaded<UiLayout> theme = Theme();
    ASSERT_TRUE(theme.Ok()) << theme.error;
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"UI object\nUI/A label size=10,10 colour=pink",
         "ui/Lobby: line 2: UI/A: no colour pink in the theme"},
        {"UI/A object", "ui/Lobby: line 1: UI/A: its parent UI comes first"},
        {"UI object\nUI object", "ui/Lobby: line 2: UI is named twice"},
        {"UI label text=\"open", "ui/Lobby: line 1: a quoted text that does not end"},
        {"UI widget", "ui/Lobby: line 1: UI: a kind (object, sprite, label, button, bar, popup "
                      "or panel) follows the path"},
        {"\n\nUI label text=x", "ui/Lobby: line 3: UI: a size above 0 (size=W,H)"},
        {"UI sprite at=1e9,0", "ui/Lobby: line 1: UI: \"at=1e9,0\" is not X,Y"},
        {"UI sprite depth=hud+1", "ui/Lobby: line 1: UI: no depth hud in the theme"},
        {"UI sprite style=green", "ui/Lobby: line 1: UI: only buttons, panels and popups take a "
                                  "style"},
        {"colour gold FFD34D", "ui/Lobby: line 1: the colour gold is named twice"},
        {"text Pic 0.5,0,0.4,1", "ui/Lobby: line 1: text Pic: \"0.5,0,0.4,1\" is not an area "
                                 "inside 0..1"},
        {"UI/../x object", "ui/Lobby: line 1: \"UI/../x\" is neither a statement nor an "
                           "object's path"},
        // A broken letter is quoted escaped, so the message stays fit for the dump's JSON.
        {"UI\xff object", "ui/Lobby: line 1: \"UI\\xFF\" is neither a statement nor an "
                          "object's path"},
        {"UI sprite anchor=middle", "ui/Lobby: line 1: UI: \"anchor=middle\" is not an anchor "
                                    "(centre, top, bottom, left, right, top-left, ...)"},
        {"UI sprite anchor=left-top", "ui/Lobby: line 1: UI: \"anchor=left-top\" is not an "
                                      "anchor (centre, top, bottom, left, right, top-left, ...)"},
        {"UI object anchor=top\nUI/Bar object\n\nUI/Bar/Coin sprite anchor=left",
         "ui/Lobby: line 4: UI/Bar/Coin: anchored inside UI, which is anchored already"},
    };
    for (const Case& c : cases) {
        const Loaded<UiLayout> read = UiLayout::Read(c.text, "ui/Lobby", &theme.value);
        // The whole message is compared, so a change of its wording has to be made here as well.
        // An accepted text would give an empty error and fail too.
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

TEST(UiLayoutTest, AnchorsHoldObjectsAtEdgesAndScreenWideSizesGrow) {
    const Loaded<UiLayout> theme = Theme();
    ASSERT_TRUE(theme.Ok()) << theme.error;
    const Loaded<UiLayout> read = UiLayout::Read("UI object\n"
                                                 "UI/Top sprite size=screenW,140 anchor=top\n"
                                                 "UI/Corner sprite size=10,10 anchor=bottom-right\n"
                                                 "UI/Side sprite size=10,screenH anchor=left\n"
                                                 "UI/Middle sprite size=10,10 anchor=centre\n"
                                                 "UI/Dim sprite size=screenW,screenH\n",
                                                 "ui/Lobby", &theme.value);
    ASSERT_TRUE(read.Ok()) << read.error;
    struct Case {
        const char* path;
        // A set of edge bits: a corner joins two of them, as bottom-right does with Bottom |
        // Right.
        uint8_t anchor;
        bool growWidth, growHeight;
    };
    using A = ScreenAnchor;
    // An object without an anchor counts as centred, the same as one that says centre. Growing
    // depends on the size alone and is kept per axis: screenW,140 grows in width only, 10,screenH
    // in height only, and screenW,screenH in both.
    const Case cases[] = {
        {"UI", A::Centre, false, false},
        {"UI/Top", A::Top, true, false},
        {"UI/Corner", A::Bottom | A::Right, false, false},
        {"UI/Side", A::Left, false, true},
        {"UI/Middle", A::Centre, false, false},
        {"UI/Dim", A::Centre, true, true},
    };
    for (const Case& c : cases) {
        const UiLayout::Entry* e = read.value.Find(c.path);
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_EQ(e->anchor, c.anchor) << c.path;
        EXPECT_EQ(e->growWidth, c.growWidth) << c.path;
        EXPECT_EQ(e->growHeight, c.growHeight) << c.path;
    }
}

TEST(UiLayoutTest, TooManyLinesOrTooLongALineIsRefused) {
    std::string many;
    // The loop includes the limit itself, so it writes 4001 lines, one too many. Comment lines
    // count towards the limit although they create nothing.
    for (size_t i = 0; i <= UiLayout::kMaxLines; ++i)
        many += "# nothing\n";
    EXPECT_EQ(UiLayout::Read(many, "ui/X").error, "ui/X: line 4001: more than 4000 lines");
    // The 12 characters before the filler bring the line to 1012 bytes. Nearly all of it is
    // comment, so the length is measured before comments are removed.
    const std::string longLine = "UI object # " + std::string(UiLayout::kMaxLineBytes, 'x');
    EXPECT_EQ(UiLayout::Read(longLine, "ui/X").error,
              "ui/X: line 1: a line longer than 1000 bytes");
}

TEST(UiLayoutTest, TheGamesScreensReadOverTheTheme) {
    Resources resources;
    // The root is built from the source directory set at build time, so the test reads the real
    // files whatever folder it is run from.
    resources.SetRoot(std::string(MERGEKEEP_SOURCE_DIR) + "/resources");
    const Loaded<std::string> themeText = resources.Load("ui/Theme");
    ASSERT_TRUE(themeText.Ok()) << themeText.error;
    // The theme is read first because both screens look up their colours, fonts, depths and styles
    // in it; with a broken theme the test ends here.
    const Loaded<UiLayout> theme = UiLayout::Read(themeText.value, "ui/Theme");
    ASSERT_TRUE(theme.Ok()) << theme.error;
    for (const char* screen : {"ui/Lobby", "ui/Battle"}) {
        const Loaded<std::string> text = resources.Load(screen);
        ASSERT_TRUE(text.Ok()) << text.error;
        const Loaded<UiLayout> read = UiLayout::Read(text.value, screen, &theme.value);
        EXPECT_TRUE(read.Ok()) << read.error;
        // Both screens must hang from a root object named UI, the top of the paths of their
        // objects.
        EXPECT_NE(read.value.Find("UI"), nullptr) << screen;
    }
}

} // namespace
} // namespace mk
