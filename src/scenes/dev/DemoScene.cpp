/*
 * Builds a scene that exercises the interface widgets: a tap counter with a bar, a scrolling list,
 * a gem to drag between boxes and a tweened popup. One controller component holds the state, and
 * buttons, list items and the gem report to it. It is created before the widgets because their
 * callbacks capture its pointer, and the builders then hand it the labels, bar and tweens it
 * updates.
 */
#include "scenes/dev/DemoScene.h"

#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/DropContainer.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/Widget.h"
#include "scenes/SceneKit.h"

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace mk {

namespace {

constexpr float kScreenWidth = SceneKit::kScreenWidth;
constexpr float kScreenHeight = SceneKit::kScreenHeight;
// Fifteen items at three per line make five lines of 150, or 750 units against a view 620 high, so
// the list has something to scroll.
constexpr int kItemCount = 15;

// The gem: after the package's drop it sits in the middle of wherever it went, and the
// controller hears where that is.
class DemoGem : public DragItem {
public:
    std::function<void(GameObject&)> onDropped;

    // The base release runs first, because the parent read afterwards is taken as the place where
    // the gem ended up. Zeroing the local position then centres it there, also when the parent did
    // not change.
    void OnDragRelease(GameObject* surface) override {
        DragItem::OnDragRelease(surface);
        Owner().SetLocalPosition({0, 0, 0});
        if (onDropped && Owner().Parent())
            onDropped(*Owner().Parent());
    }
};

// Counts the taps, opens and closes the popup, shows the selected item and the gem's place.
class DemoController : public Component {
public:
    Ref<Label> counter;
    Ref<ProgressBar> tapBar;
    Ref<Label> selectedLabel;
    Ref<Label> dropStatus;
    Ref<GameObject> popup;
    Ref<TweenAlpha> popupFade;
    Ref<TweenScale> popupScale;

    // The bar is full at ten taps: 3 taps set it to 0.3. The cast keeps the division from dropping
    // the fraction.
    void CountTap() {
        ++taps;
        if (Label* l = counter.Get())
            l->text = "Taps: " + std::to_string(taps);
        if (ProgressBar* bar = tapBar.Get())
            bar->SetValue(static_cast<float>(taps) / 10);
    }

    // The popup is activated before its tweens start. Both are rewound first, so opening it
    // halfway through a close plays the whole entrance again from alpha 0 and scale 0.6.
    void OpenPopup() {
        GameObject* p = popup.Get();
        if (!p)
            return;
        p->SetActive(true);
        for (Tween* t : Tweens()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    }

    void ClosePopup() {
        // The scale tween is the longer one: when it is back at its start the popup hides.
        TweenScale* scale = popupScale.Get();
        // Without the scale tween nothing would report the end of the close, so the popup is left
        // as it is.
        if (!scale)
            return;
        // Keyed, so closing twice adds it once; it hides the popup only after a close.
        scale->AddOnFinished("hide", [this, scale] {
            // The callback stays on the tween and also runs when an opening ends. The direction
            // check keeps the popup visible then, and likewise when it was reopened before the
            // close had finished.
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

    // Writes the stored values, not the label texts: before the first selection the item is an
    // empty string, while the label reads "none".
    void DumpState(DumpWriter& out) const override {
        out.Set("taps", taps);
        out.Set("selected", selected);
        out.Set("gem", gemPlace);
    }

private:
    // Gathers the tweens that are present, so opening and closing treat fade and scale alike and a
    // missing one is skipped.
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
    // The gem is built under this object and no drop has been reported yet, so the name must match
    // the one in BuildDragArea and the first text of the status label.
    std::string gemPlace = "GemHome";
};

// An item of the list: a tap selects it.
class DemoItem : public Component {
public:
    Ref<DemoController> controller;
    void OnTap() override {
        if (DemoController* c = controller.Get())
            c->Select(Owner().Name());
    }
};

// Dim at 50, panel at 51, message and button at 52: all lie over the rest of the scene, whose
// highest depth is the gem's 20.
void BuildPopup(SceneKit& kit, GameObject* ui, DemoController* demo) {
    GameObject* popup = kit.Object("Popup", ui, {0, 0});
    // The root widget draws nothing; fading it fades the whole popup.
    popup->AddComponent<Widget>()->size = {kScreenWidth, kScreenHeight};
    TweenAlpha* fade = popup->AddComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.2f;
    // The dim covers the screen and takes the presses meant for what lies beneath.
    GameObject* dim = kit.Object("Dim", popup, {0, 0});
    kit.AddSprite(dim, {kScreenWidth, kScreenHeight}, Color::FromHex("000000B0"), 50);
    dim->AddComponent<BoxCollider2D>()->size = {kScreenWidth, kScreenHeight};

    GameObject* panel = kit.Object("Panel", popup, {0, 100});
    kit.AddSprite(panel, {800, 560}, Color::FromHex("2E4A66"), 51);
    TweenScale* pop = panel->AddComponent<TweenScale>();
    pop->from = {0.6f, 0.6f, 1};
    pop->to = {1, 1, 1};
    // Must stay longer than the fade's 0.2 seconds: ClosePopup hides the popup when this tween
    // ends, and a shorter one would cut the fade off.
    pop->duration = 0.25f;
    pop->curve = Tween::Curve::Overshoot;
    kit.AddLabel(kit.Object("Message", panel, {0, 120}), {700, 160}, "A tweened popup", 60, 52);
    Button* close = kit.AddButton("CloseButton", panel, {0, -150}, {360, 120}, "Close",
                                  Color::FromHex("C0392B"), 52);
    close->AddOnClick([demo] { demo->ClosePopup(); });

    demo->popup = popup;
    demo->popupFade = fade;
    demo->popupScale = pop;
    // Hidden only after everything is built; OpenPopup activates it again.
    popup->SetActive(false);
}

void BuildList(SceneKit& kit, GameObject* ui, DemoController* demo) {
    constexpr float kViewWidth = 1000;
    constexpr float kViewHeight = 620;
    constexpr int kPerLine = 3;
    // About 333 units; the items are made 20 smaller each way, which leaves a gap between
    // neighbours.
    constexpr float kCellWidth = kViewWidth / kPerLine;
    constexpr float kCellHeight = 150;
    GameObject* list = kit.Object("List", ui, {0, 170});
    kit.AddSprite(list, {kViewWidth + 20, kViewHeight + 20}, Color::FromHex("1B2838"), 1);
    // Presses between the items still scroll.
    GridLayout* grid =
        kit.AddScrollGrid(list, {kViewWidth, kViewHeight}, {kCellWidth, kCellHeight}, kPerLine)
            .grid;
    grid->sorting = GridLayout::Sorting::Alphabetic;
    for (int i = kItemCount; i >= 1; --i) { // made backwards: the grid sorts them by name
        char name[16];
        // The zero padding makes alphabetic order match the numbers: "Item02" sorts before
        // "Item10", whereas "Item2" would come after it.
        std::snprintf(name, sizeof name, "Item%02d", i);
        GameObject* item = kit.Object(name, &grid->Owner());
        kit.AddSprite(item, {kCellWidth - 20, kCellHeight - 20},
                      Color::FromHex(i % 2 ? "3D5A80" : "4A6FA5"), 2);
        item->AddComponent<BoxCollider2D>()->size = {kCellWidth - 20, kCellHeight - 20};
        // The item reports its object's name on a tap, so "Item07" is both the text shown and the
        // value selected.
        item->AddComponent<DemoItem>()->controller = demo;
        kit.AddLabel(kit.Object("Name", item, {0, 0}), {kCellWidth - 50, 60}, name, 40, 3);
    }
}

// Home is only the gem's starting place: unlike the two boxes, it gets no collider and no
// DropContainer.
void BuildDragArea(SceneKit& kit, GameObject* ui, DemoController* demo) {
    constexpr Vector2 kBox{300, 260};
    GameObject* home = kit.Object("GemHome", ui, {-330, -500});
    kit.AddSprite(home, kBox, Color::FromHex("2C3E50"), 1);
    kit.AddLabel(kit.Object("Caption", home, {0, 100}), {280, 50}, "home", 34, 2);

    GameObject* gem = kit.Object("Gem", home, {0, 0});
    // Depth 20 keeps the gem over the boxes at 1 and their captions at 2, whichever it lies in.
    kit.AddSprite(gem, {140, 140}, Color::FromHex("F1C40F"), 20);
    gem->AddComponent<BoxCollider2D>()->size = {140, 140};
    DemoGem* drag = gem->AddComponent<DemoGem>();
    drag->onDropped = [demo](GameObject& place) { demo->GemDropped(place); };

    // Centres at -330, 0 and 330 with boxes 300 wide leave 30 units between home, left and right.
    for (auto [name, x, hex] :
         {std::tuple{"LeftBox", 0.0f, "27AE60"}, std::tuple{"RightBox", 330.0f, "8E44AD"}}) {
        GameObject* box = kit.Object(name, ui, {x, -500});
        kit.AddSprite(box, kBox, Color::FromHex(hex), 1);
        box->AddComponent<BoxCollider2D>()->size = kBox;
        box->AddComponent<DropContainer>();
        kit.AddLabel(kit.Object("Caption", box, {0, 100}), {280, 50}, name, 34, 2);
    }
    Label* status =
        kit.AddLabel(kit.Object("DropStatus", ui, {0, -700}), {1000, 70}, "Gem: GemHome", 48, 2);
    demo->dropStatus = status;
}

} // namespace

void BuildDemoScene(Engine& engine) {
    SceneKit kit(engine);
    kit.UiCamera("UICamera");

    GameObject* ui = kit.Object("UI", nullptr, {0, 0});
    kit.AddSprite(kit.Object("Background", ui, {0, 0}), {kScreenWidth, kScreenHeight},
                  Color::FromHex("101820"), 0);
    DemoController* demo = kit.Object("Demo", ui, {0, 0})->AddComponent<DemoController>();

    kit.AddLabel(kit.Object("Title", ui, {0, 900}), {1000, 90}, "Widget demo", 72, 2);
    demo->counter =
        kit.AddLabel(kit.Object("Counter", ui, {-250, 780}), {450, 70}, "Taps: 0", 52, 2);
    GameObject* barObject = kit.Object("TapBar", ui, {250, 780});
    ProgressBar* bar = barObject->AddComponent<ProgressBar>();
    bar->size = {400, 40};
    bar->depth = 2;
    bar->SetValue(0);
    demo->tapBar = bar;

    // The callbacks hold a plain pointer to the controller, so it must live as long as the
    // buttons; both hang under the same UI root.
    kit.AddButton("TapButton", ui, {-250, 620}, {420, 140}, "Tap me", Color::FromHex("2980B9"), 4)
        ->AddOnClick([demo] { demo->CountTap(); });
    kit.AddButton("OpenButton", ui, {250, 620}, {420, 140}, "Open popup", Color::FromHex("16A085"),
                  4)
        ->AddOnClick([demo] { demo->OpenPopup(); });

    BuildList(kit, ui, demo);
    demo->selectedLabel =
        kit.AddLabel(kit.Object("Selected", ui, {0, -200}), {1000, 60}, "Selected: none", 44, 2);
    BuildDragArea(kit, ui, demo);
    BuildPopup(kit, ui, demo);
}

} // namespace mk
