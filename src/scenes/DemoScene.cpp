/*
 * Builds a one-screen widget showcase: a tap counter with a bar, a scrolling list, a draggable gem
 * and a tweened popup. The controller component is the hub: the build functions hand it references
 * to the widgets it changes, and input comes back to it through button callbacks, an item's OnTap
 * and the gem's onDropped. The button and gem callbacks hold a plain pointer to the controller, so
 * it must live as long as the widgets that call it.
 */
#include "scenes/DemoScene.h"

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/DropContainer.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

namespace mk {

namespace {

constexpr int kUiLayer = 5;
// Half the visible height in world units, which is why full-screen sizes below use twice this
// value.
constexpr float kCameraSize = 1000;
constexpr float kScreenWidth = 1125; // 2000 units high at 9:16
constexpr int kItemCount = 15;

// The demo's widgets are made through this, each on an object of its own at a local position.
class DemoBuilder {
public:
    explicit DemoBuilder(Engine& engine) : engine(engine) {}

    GameObject* Object(std::string_view name, GameObject* parent, Vector2 at) {
        GameObject* o = engine.CreateObject(name, parent);
        // The layer is set on each object because the demo's camera sees this layer alone; an
        // object left on another one would be neither shown nor hit.
        o->SetLayer(kUiLayer);
        o->SetLocalPosition({at.x, at.y, 0});
        return o;
    }
    Sprite* Picture(GameObject* o, Vector2 size, std::string_view hex, int depth) {
        Sprite* s = o->AddComponent<Sprite>();
        s->size = size;
        s->color = Color::FromHex(hex);
        s->depth = depth;
        return s;
    }
    Label* Text(GameObject* o, Vector2 size, std::string_view text, float fontSize, int depth) {
        Label* l = o->AddComponent<Label>();
        l->size = size;
        l->text = text;
        l->fontSize = fontSize;
        l->overflow = Label::Overflow::Shrink;
        l->depth = depth;
        return l;
    }
    // A sprite with a collider and a Button, and its caption as a child label above it.
    Button* MakeButton(std::string_view name, GameObject* parent, Vector2 at, Vector2 size,
                       std::string_view caption, std::string_view hex, int depth) {
        GameObject* o = Object(name, parent, at);
        Picture(o, size, hex, depth);
        o->AddComponent<BoxCollider2D>()->size = size;
        Button* b = o->AddComponent<Button>();
        // The caption is inset by 15 units at each side and 10 at top and bottom, so a 420 x 140
        // button gets a 390 x 120 label. One depth higher keeps it over the button's picture.
        Text(Object("Caption", o, {0, 0}), {size.x - 30, size.y - 20}, caption, 44, depth + 1);
        return b;
    }

private:
    Engine& engine;
};

// The gem: after the package's drop it sits in the middle of wherever it went, and the
// controller hears where that is.
class DemoGem : public DragItem {
public:
    std::function<void(GameObject&)> onDropped;

    void OnDragRelease(GameObject* surface) override {
        // The base class goes first because the drop may give the gem a new parent; the lines
        // after it centre the gem on, and report, whichever parent it has by then.
        DragItem::OnDragRelease(surface);
        Owner().SetLocalPosition({0, 0, 0});
        if (onDropped && Owner().Parent())
            onDropped(*Owner().Parent());
    }
};

// Counts the taps, opens and closes the popup, shows the selected item and the gem's place.
class DemoController : public Component {
public:
    // Filled in by the build functions. Each reference is tested through Get() before use, so one
    // that is not set only skips its own step.
    Ref<Label> counter;
    Ref<ProgressBar> tapBar;
    Ref<Label> selectedLabel;
    Ref<Label> dropStatus;
    Ref<GameObject> popup;
    Ref<TweenAlpha> popupFade;
    Ref<TweenScale> popupScale;

    void CountTap() {
        ++taps;
        if (Label* l = counter.Get())
            l->text = "Taps: " + std::to_string(taps);
        // Ten taps make 1, so three taps give 0.3. The count is not limited here: the eleventh tap
        // passes 1.1.
        if (ProgressBar* bar = tapBar.Get())
            bar->SetValue(static_cast<float>(taps) / 10);
    }

    void OpenPopup() {
        GameObject* p = popup.Get();
        if (!p)
            return;
        p->SetActive(true);
        // Opening during a close turns the tweens forward again, so the "hide" callback left by
        // ClosePopup finds the scale tween going forward and keeps the popup shown.
        for (Tween* t : Tweens()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    }

    void ClosePopup() {
        // The scale tween is the longer one: when it is back at its start the popup hides.
        TweenScale* scale = popupScale.Get();
        // Without the scale tween nothing would hide the popup at the end, so the close gives up
        // before it starts the fade.
        if (!scale)
            return;
        // Keyed, so closing twice adds it once; it hides the popup only after a close.
        scale->AddOnFinished("hide", [this, scale] {
            // The direction is checked when the tween finishes, not when the close is asked for,
            // because an opening finishes this same tween.
            if (!scale->IsForward())
                if (GameObject* p = popup.Get())
                    p->SetActive(false);
        });
        for (Tween* t : Tweens())
            t->PlayReverse();
    }

    void Select(const std::string& item) {
        selected = item;
        if (Label* l = selectedLabel.Get())
            l->text = "Selected: " + item;
    }

    void GemDropped(GameObject& place) {
        gemPlace = place.Name();
        if (Label* l = dropStatus.Get())
            l->text = "Gem: " + gemPlace;
    }

    void DumpState(nlohmann::json& out) const override {
        out["taps"] = taps;
        out["selected"] = selected;
        out["gem"] = gemPlace;
    }

private:
    std::vector<Tween*> Tweens() const {
        std::vector<Tween*> out;
        if (TweenAlpha* t = popupFade.Get())
            out.push_back(t);
        if (TweenScale* t = popupScale.Get())
            out.push_back(t);
        return out;
    }

    int taps = 0;
    std::string selected;
    // Matches the name of the object the gem is built under and the first text of the status
    // label, so the dumped state is right before any drop.
    std::string gemPlace = "GemHome";
};

// An item of the list: a tap selects it.
class DemoItem : public Component {
public:
    Ref<DemoController> controller;
    // Heard because this component sits on the same object as the item's collider. A press that
    // turned into a scroll of the list is no tap and selects nothing.
    void OnTap() override {
        if (DemoController* c = controller.Get())
            c->Select(Owner().Name());
    }
};

void BuildPopup(DemoBuilder& b, GameObject* ui, DemoController* demo) {
    GameObject* popup = b.Object("Popup", ui, {0, 0});
    // The root widget draws nothing; fading it fades the whole popup.
    popup->AddComponent<Widget>()->size = {kScreenWidth, 2 * kCameraSize};
    TweenAlpha* fade = popup->AddComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.2f;
    // The dim covers the screen and takes the presses meant for what lies beneath.
    GameObject* dim = b.Object("Dim", popup, {0, 0});
    // Depths 50 and up put the popup over the rest of the scene, whose highest is the gem at 20.
    // Hits follow the same order, so the dim's collider wins over the buttons, items and gem
    // beneath it.
    b.Picture(dim, {kScreenWidth, 2 * kCameraSize}, "000000B0", 50);
    dim->AddComponent<BoxCollider2D>()->size = {kScreenWidth, 2 * kCameraSize};

    // The panel has no collider: a press on it beside the close button lands on the dim, which has
    // no action.
    GameObject* panel = b.Object("Panel", popup, {0, 100});
    b.Picture(panel, {800, 560}, "2E4A66", 51);
    TweenScale* pop = panel->AddComponent<TweenScale>();
    pop->from = {0.6f, 0.6f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.25f;
    pop->curve = Tween::Curve::Overshoot;
    b.Text(b.Object("Message", panel, {0, 120}), {700, 160}, "A tweened popup", 60, 52);
    Button* close =
        b.MakeButton("CloseButton", panel, {0, -150}, {360, 120}, "Close", "C0392B", 52);
    close->AddOnClick([demo] { demo->ClosePopup(); });

    demo->popup = popup;
    demo->popupFade = fade;
    demo->popupScale = pop;
    // Hidden last, once the controller holds its references; the popup stays off until OpenPopup.
    popup->SetActive(false);
}

void BuildList(DemoBuilder& b, GameObject* ui, DemoController* demo) {
    constexpr float kViewWidth = 1000;
    constexpr float kViewHeight = 620;
    constexpr int kPerLine = 3;
    constexpr float kCellWidth = kViewWidth / kPerLine;
    // Fifteen items at three per line make five rows, 750 units high in a view of 620, so there is
    // something to scroll.
    constexpr float kCellHeight = 150;
    GameObject* list = b.Object("List", ui, {0, 170});
    b.Picture(list, {kViewWidth + 20, kViewHeight + 20}, "1B2838", 1);
    ScrollView* view = list->AddComponent<ScrollView>();
    view->viewSize = {kViewWidth, kViewHeight};
    // Presses between the items still scroll.
    list->AddComponent<BoxCollider2D>()->size = {kViewWidth, kViewHeight};

    // The content's origin lies half a cell in from the view's top left corner: x is -500 + 166.7
    // = -333.3 and y is 310 - 75 = 235. A cell centred there touches both edges of the view.
    GameObject* content = b.Object(
        "Content", list, {-kViewWidth / 2 + kCellWidth / 2, kViewHeight / 2 - kCellHeight / 2});
    view->SetContent(content);
    GridLayout* grid = content->AddComponent<GridLayout>();
    grid->cellWidth = kCellWidth;
    grid->cellHeight = kCellHeight;
    grid->maxPerLine = kPerLine;
    grid->sorting = GridLayout::Sorting::Alphabetic;
    for (int i = kItemCount; i >= 1; --i) { // made backwards: the grid sorts them by name
        char name[16];
        // The zero padding makes name order equal number order: unpadded, "Item10" would sort
        // before "Item2".
        std::snprintf(name, sizeof name, "Item%02d", i);
        GameObject* item = b.Object(name, content, {0, 0});
        b.Picture(item, {kCellWidth - 20, kCellHeight - 20}, i % 2 ? "3D5A80" : "4A6FA5", 2);
        // The item's picture has depth 2 against 1 for the list's frame, so a press on an item
        // hits the item and not the list's own collider.
        item->AddComponent<BoxCollider2D>()->size = {kCellWidth - 20, kCellHeight - 20};
        item->AddComponent<DemoItem>()->controller = demo;
        b.Text(b.Object("Name", item, {0, 0}), {kCellWidth - 50, 60}, name, 40, 3);
    }
}

void BuildDragArea(DemoBuilder& b, GameObject* ui, DemoController* demo) {
    constexpr Vector2 kBox{300, 260};
    // Unlike the two boxes, the home has neither a collider nor a DropContainer, so a gem released
    // over it finds no surface there.
    GameObject* home = b.Object("GemHome", ui, {-330, -500});
    b.Picture(home, kBox, "2C3E50", 1);
    b.Text(b.Object("Caption", home, {0, 100}), {280, 50}, "home", 34, 2);

    GameObject* gem = b.Object("Gem", home, {0, 0});
    // Depth 20 draws the gem over the boxes and their captions wherever it is dragged, yet still
    // under the popup.
    b.Picture(gem, {140, 140}, "F1C40F", 20)->spriteName = "";
    gem->AddComponent<BoxCollider2D>()->size = {140, 140};
    DemoGem* drag = gem->AddComponent<DemoGem>();
    drag->onDropped = [demo](GameObject& place) { demo->GemDropped(place); };

    for (auto [name, x, hex] :
         {std::tuple{"LeftBox", 0.0f, "27AE60"}, std::tuple{"RightBox", 330.0f, "8E44AD"}}) {
        // The name serves three times: for the object, for its caption and, through GemDropped,
        // for the status text. At 300 wide, boxes centred on -330, 0 and 330 leave gaps of 30.
        GameObject* box = b.Object(name, ui, {x, -500});
        b.Picture(box, kBox, hex, 1);
        box->AddComponent<BoxCollider2D>()->size = kBox;
        box->AddComponent<DropContainer>();
        b.Text(b.Object("Caption", box, {0, 100}), {280, 50}, name, 34, 2);
    }
    Label* status =
        b.Text(b.Object("DropStatus", ui, {0, -700}), {1000, 70}, "Gem: GemHome", 48, 2);
    demo->dropStatus = status;
}

} // namespace

void BuildDemoScene(Engine& engine) {
    DemoBuilder b(engine);
    GameObject* camObject = engine.CreateObject("UICamera");
    camObject->SetLayer(kUiLayer);
    Camera* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    // Needed for touches: the router casts presses only through cameras with this flag on.
    camera->uiEvents = true;
    camera->cullingMask = 1u << kUiLayer;

    GameObject* ui = b.Object("UI", nullptr, {0, 0});
    b.Picture(b.Object("Background", ui, {0, 0}), {kScreenWidth, 2 * kCameraSize}, "101820", 0);
    // Made before the buttons, list and popup, since their callbacks and references need the
    // pointer.
    DemoController* demo = b.Object("Demo", ui, {0, 0})->AddComponent<DemoController>();

    b.Text(b.Object("Title", ui, {0, 900}), {1000, 90}, "Widget demo", 72, 2);
    demo->counter = b.Text(b.Object("Counter", ui, {-250, 780}), {450, 70}, "Taps: 0", 52, 2);
    GameObject* barObject = b.Object("TapBar", ui, {250, 780});
    ProgressBar* bar = barObject->AddComponent<ProgressBar>();
    bar->size = {400, 40};
    bar->depth = 2;
    bar->SetValue(0);
    demo->tapBar = bar;

    b.MakeButton("TapButton", ui, {-250, 620}, {420, 140}, "Tap me", "2980B9", 4)
        ->AddOnClick([demo] { demo->CountTap(); });
    b.MakeButton("OpenButton", ui, {250, 620}, {420, 140}, "Open popup", "16A085", 4)
        ->AddOnClick([demo] { demo->OpenPopup(); });

    BuildList(b, ui, demo);
    demo->selectedLabel =
        b.Text(b.Object("Selected", ui, {0, -200}), {1000, 60}, "Selected: none", 44, 2);
    BuildDragArea(b, ui, demo);
    BuildPopup(b, ui, demo);
}

} // namespace mk
