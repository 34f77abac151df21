#pragma once

#include "data/UiLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class Button;
class Camera;
class Engine;
class GameObject;
class GridLayout;
class ScrollView;
class Sprite;

// What SceneKit::AddScrollGrid made: the scroll view and the grid on its content.
struct ScrollGrid {
    ScrollView* scroll = nullptr;
    GridLayout* grid = nullptr;
};

// What the scene builders make their interface with: the interface measures, the interface
// camera, and objects on one layer carrying sprites, labels and buttons. Raw pointers it
// returns belong to the engine's scene and are valid while the scene lives.
class SceneKit {
public:
    // The layer the interface is drawn on; the interface camera sees only it.
    static constexpr int kUiLayer = 5;
    // The layer every object is on until told otherwise.
    static constexpr int kDefaultLayer = 0;
    // Half the visible height of the interface camera in world units: the screen is 2000
    // units top to bottom. A board camera of the same size makes one interface unit one board
    // world unit, so widgets can be laid over board cells without scaling.
    static constexpr float kCameraSize = 1000;
    static constexpr float kScreenHeight = 2 * kCameraSize;
    // The width of the portrait 9:16 screen at that height.
    static constexpr float kScreenWidth = kScreenHeight * 9 / 16;
    // The caption's font size on AddButton's buttons.
    static constexpr float kButtonFontSize = 44;

    // Which layers the camera made by UiCamera draws.
    enum class CameraSees { KitLayer, AllLayers };

    // The objects the kit makes go on `layer`.
    explicit SceneKit(Engine& engine, int layer = kUiLayer);
    // A kit that also builds the objects of a screen's layout (see UiLayout), which it keeps a
    // reference to.
    SceneKit(Engine& engine, const UiLayout& layout, int layer = kUiLayer);

    // The theme and the screen's file read for `screen` ("Lobby" reads ui/Theme, then
    // ui/Lobby); an error names the file and line of the fault.
    static Loaded<UiLayout> ReadLayout(Engine& engine, std::string_view screen);

    int Layer() const { return layer; }
    const UiLayout& Layout() const { return *layout; }

    // Makes the layout's object at `path` under `parent` (a root if null), then every object
    // the layout has below it, in the file's order. A template's copy ("@Card") takes `name`
    // and, with `number`, "{n}" in its texts and pictures becomes that number. A path the
    // layout lacks makes an empty object of its last name and is kept in Faults().
    GameObject* Build(std::string_view path, GameObject* parent, std::string_view name = {},
                      std::string_view number = {});
    // Makes the layout's object at `path` alone, without what lies below it (a holder whose
    // parts the builder makes in its own order).
    GameObject* BuildOne(std::string_view path, GameObject* parent);
    // The object at `path` below `from` ("TopBar/OptionBtn"). When the layout did not make it,
    // the fault is kept in Faults() and a stand-in is made, so a broken file stops the game
    // with its reason instead of crashing it.
    GameObject* PartObject(GameObject* from, std::string_view path);
    // The component T on that object; a stand-in T when it has none (and a fault kept).
    template <typename T>
    T* Part(GameObject* from, std::string_view path) {
        GameObject* o = PartObject(from, path);
        if (T* t = o->template GetComponent<T>())
            return t;
        faults.push_back(std::string(path) + " is not the kind of object the builder wires");
        return o->template AddComponent<T>();
    }
    // What the builder asked for and the layout did not have, one line each.
    const std::vector<std::string>& Faults() const { return faults; }
    // Stops the game naming the first fault of `read` or of Faults(), if there is one.
    void ReportFaults(const LoadStatus& read);

    // A root object `name` on the kit's layer with an interface camera of size kCameraSize
    // that presses are routed through. It keeps the kScreenWidth x kScreenHeight frame whole
    // in view: a taller screen shows more height, a wider one more width.
    Camera* UiCamera(std::string_view name, CameraSees sees = CameraSees::KitLayer);
    // An object on the kit's layer at local position `at` under `parent` (a root if null).
    GameObject* Object(std::string_view name, GameObject* parent, Vector2 at = {0, 0});
    // A sprite of `size` tinted `colour`; an empty `picture` draws a flat rectangle.
    static Sprite* AddSprite(GameObject* object, Vector2 size, Color colour, int depth,
                             std::string_view picture = {});
    // A label of `size`, centred; it shrinks to fit unless `overflow` says otherwise.
    static Label* AddLabel(GameObject* object, Vector2 size, std::string_view text, float fontSize,
                           int depth, Label::Overflow overflow = Label::Overflow::Shrink);
    // An object `name` with a sprite, a box collider of the sprite's size and a Button, and
    // its caption as the child "Caption": a label one depth above, 30 narrower and 20 shorter than
    // the button.
    Button* AddButton(std::string_view name, GameObject* parent, Vector2 at, Vector2 size,
                      std::string_view caption, Color colour, int depth);
    // On `object`: a scroll view of `view` with a box collider of the same size, so that a press
    // anywhere in it starts a scroll, over the child "Content" carrying a grid of `cell`-sized
    // cells, `perLine` to a line, whose first cell's centre is half a cell in from the view's
    // top-left corner.
    ScrollGrid AddScrollGrid(GameObject* object, Vector2 view, Vector2 cell, int perLine);

private:
    // Made when the kit is given none, so Build always has a layout to look in.
    static const UiLayout& NoLayout();
    void BuildEntry(const UiLayout::Entry& e, GameObject* object, std::string_view number);

    Engine& engine;
    const UiLayout* layout;
    int layer;
    std::vector<std::string> faults;
};

} // namespace mk
