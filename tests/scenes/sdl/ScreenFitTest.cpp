// Every screen of the pre-loader, the lobby and the battle, looked at as the player sees it:
// each label's text, drawn at its font size as the renderer draws it, fits its box without
// shrinking, is at least 12 pixels tall on the smallest phone screen, runs into no other
// label's text, and lies only where the pictures under it take text (a button's face, a
// panel's banner or body, the loading screen's ribbon), never over an icon or across a
// picture's edge. Each screen is laid out and looked at on 540x960, 1080x2400 and 1920x1080
// screens, which the game fills without bars: nothing of the interface lies off the screen,
// and what is anchored at an edge keeps its distance from that edge as on 540x960.

#include "battle/GameController.h"
#include "lobby/LobbyTestSupport.h"
#include "media/ArtBook.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/ScreenAnchor.h"
#include "platform/ui/ScreenShape.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenScale.h"
#include "scenes/SceneKit.h"
#include "towers/TowerManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace mk::test {
namespace {

struct Window {
    const char* name;
    Vector2 area;
};
// The design's own shape first: the anchors' distances from the edges are measured there.
const Window kWindows[] = {
    {"540x960", {540, 960}},
    {"1080x2400", {1080, 2400}},
    {"1920x1080", {1920, 1080}},
};

// What lies this many pixels or fewer from the top or bottom of a 540x960 screen belongs to
// that edge.
constexpr float kNearEdge = 20;

// Text no smaller than this many pixels (the font's em) on a 540x960 screen.
constexpr int kSmallestText = 12;

bool Inside(const Rect& in, const Rect& out, float slack) {
    return in.minX >= out.minX - slack && in.maxX <= out.maxX + slack &&
           in.minY >= out.minY - slack && in.maxY <= out.maxY + slack;
}

// Overlap by more than `slack` units both ways.
bool Cross(const Rect& a, const Rect& b, float slack) {
    return std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX) > slack &&
           std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY) > slack;
}

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << "[" << std::lround(r.minX) << ".." << std::lround(r.maxX) << " x " << std::lround(r.minY)
      << ".." << std::lround(r.maxY) << "]";
    return s.str();
}

std::string PathOf(const GameObject& o) {
    return (o.Parent() != nullptr ? PathOf(*o.Parent()) : "") + "/" + o.Name();
}

bool Below(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p != nullptr; p = p->Parent())
        if (p == &root)
            return true;
    return false;
}

// Measures and judges the labels of what is on screen.
class ScreenLook {
public:
    explicit ScreenLook(Engine& engine)
        : engine(engine), book(engine.GetResources().Root() / "art") {
        canvas = OffscreenCanvas::Create(64, 64);
        if (canvas)
            texts = std::make_unique<TextCache>(
                canvas->Renderer(), engine.GetResources().Root() / "fonts" / "DejaVuSans-Bold.ttf");
        const Loaded<UiLayout> read = SceneKit::ReadLayout(engine, "Lobby");
        theme = read.value;
    }

    bool Ready() const { return texts != nullptr && texts->HasFont(); }

    // The faults of the screen on show, named `screen`, laid out on every window size in turn
    // (a frame each, so the anchors follow), then on 540x960 again.
    std::vector<std::string> Faults(std::string_view screen) {
        // The same fault at several sizes is said once, with its sizes.
        // A fault is "what\tmeasures"; the measures shown are the first size's.
        std::map<std::string, std::pair<std::string, std::string>> sizes;
        designGaps.clear();
        designEdges.clear();
        for (const Window& w : kWindows) {
            std::vector<std::string> faults;
            engine.SetScreenSize(w.area);
            engine.RunFrame(1.0f / 60);
            Look(w, faults);
            for (const std::string& f : faults) {
                const size_t tab = f.find('\t');
                auto& [at, measures] = sizes[f.substr(0, tab)];
                if (at.empty())
                    measures = tab == std::string::npos ? "" : " " + f.substr(tab + 1);
                at += at.empty() ? w.name : std::string(", ") + w.name;
            }
        }
        engine.SetScreenSize(kWindows[0].area);
        engine.RunFrame(1.0f / 60);
        std::vector<std::string> all;
        for (const auto& [fault, seen] : sizes)
            all.push_back(std::string(screen) + ": " + fault + seen.second + " (at " + seen.first +
                          ")");
        return all;
    }

private:
    struct Text {
        const Label* label;
        Rect box;  // world units
        Rect text; // where its text is drawn
    };

    // The cameras whose labels are looked at: the interface's, and the board's while no
    // popup hides the board.
    std::vector<const Camera*> Cameras(const GameObject* popup) const {
        std::vector<const Camera*> seen;
        for (const Camera* c : engine.Cameras())
            if (c->IsActiveAndEnabled() &&
                (c->SeesLayer(SceneKit::kUiLayer) || (popup == nullptr && c->uiEvents)))
                seen.push_back(c);
        return seen;
    }

    // The popups' roots: those the popup manager opens with a scale tween (the lobby's
    // chapter panel, index 0, is a page).
    static std::vector<const GameObject*> PopupRoots() {
        std::vector<const GameObject*> roots;
        if (const PopUpManager* pm = PopUpManager::instance)
            for (const Ref<GameObject>& r : pm->popupScale)
                if (const GameObject* root = r.Get())
                    if (root->GetComponent<TweenScale>() != nullptr)
                        roots.push_back(root);
        return roots;
    }

    // The root of the popup on show, or null when none is.
    static const GameObject* ShownPopup() {
        for (const GameObject* root : PopupRoots())
            if (root->ActiveInHierarchy())
                return root;
        return nullptr;
    }

    // Whether `o` belongs to the screen: inside the popup on show, or outside every popup.
    static bool OnScreen(const GameObject& o, const GameObject* popup) {
        if (popup != nullptr)
            return Below(o, *popup);
        for (const GameObject* root : PopupRoots())
            if (Below(o, *root))
                return false;
        return true;
    }

    static bool Shown(const Widget& w, const Camera& camera, const Rect& view) {
        if (!w.IsActiveAndEnabled() || !camera.SeesLayer(w.Owner().Layer()) ||
            w.FinalAlpha() <= 0.01f)
            return false;
        const Rect b = w.WorldBounds();
        if (b.maxX - b.minX < 1 || b.maxY - b.minY < 1 || !Inside(b, view, 1))
            return false;
        // Cut away by a scroll view: scrolled out of sight.
        if (const std::optional<Rect> clip = w.WorldClip())
            return Inside(b, *clip, 1);
        return true;
    }

    // The drawn rectangle of a sprite: a picture keeps its own shape, centred in the box.
    Rect Drawn(const Sprite& s) {
        const Rect b = s.WorldBounds();
        const std::string& name = s.SpriteName();
        if (name.empty())
            return b;
        auto it = aspects.find(name);
        if (it == aspects.end()) {
            float aspect = 0;
            if (const std::optional<std::string> svg = book.Svg(name)) {
                const float w = Attribute(*svg, "width=\"");
                const float h = Attribute(*svg, "height=\"");
                aspect = w > 0 && h > 0 ? w / h : 0;
            }
            it = aspects.emplace(name, aspect).first;
        }
        const float bw = b.maxX - b.minX;
        const float bh = b.maxY - b.minY;
        if (it->second <= 0)
            return b;
        const float w = std::min(bw, bh * it->second);
        const float h = w / it->second;
        const float cx = (b.minX + b.maxX) / 2;
        const float cy = (b.minY + b.maxY) / 2;
        return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    }

    static float Attribute(std::string_view svg, std::string_view key) {
        const size_t at = svg.find(key);
        if (at == std::string_view::npos)
            return 0;
        return std::strtof(std::string(svg.substr(at + key.size(), 16)).c_str(), nullptr);
    }

    void Look(const Window& window, std::vector<std::string>& faults) {
        const ScreenShape::Area area =
            ScreenShape::GameArea(static_cast<int>(window.area.x), static_cast<int>(window.area.y));
        if (area.w != static_cast<int>(window.area.x) || area.h != static_cast<int>(window.area.y))
            faults.push_back("the game area does not fill the screen: bars around it");
        const GameObject* popup = ShownPopup();
        const std::vector<const Camera*> cameras = Cameras(popup);
        if (cameras.empty())
            faults.push_back("no interface camera");
        for (const Camera* camera : cameras) {
            Look(window, *camera, popup, faults);
            if (camera->SeesLayer(SceneKit::kUiLayer)) {
                LookOffScreen(*camera, window, popup, faults);
                LookAnchors(*camera, window, faults);
            }
        }
    }

    // Interface widgets on show reach past the screen's edges: cut off. What a scroll view
    // cuts (a page scrolled aside) is meant to be out of sight. And a widget at an edge of the
    // 540x960 screen (a bar, a background), or within kNearEdge pixels of its top or bottom
    // (the hand, the coins), keeps its distance to that edge on every screen, so no gap opens
    // between it and the edge. Across, the interface stays a column in the middle: only what
    // spans the screen reaches its sides.
    void LookOffScreen(const Camera& camera, const Window& window, const GameObject* popup,
                       std::vector<std::string>& faults) {
        const Rect view = camera.WorldView(window.area);
        const float slack = 2 * camera.UnitsPerPixel(window.area);
        const bool design = &window == &kWindows[0];
        for (Component* c : engine.Tree().AllComponents()) {
            const auto* w = dynamic_cast<const Widget*>(c);
            if (w == nullptr || !w->IsActiveAndEnabled() || !camera.SeesLayer(w->Owner().Layer()) ||
                w->FinalAlpha() <= 0.01f || !OnScreen(w->Owner(), popup) || w->WorldClip())
                continue;
            const Rect b = w->WorldBounds();
            if (b.maxX - b.minX < 1 || b.maxY - b.minY < 1)
                continue;
            if (!Inside(b, view, slack))
                faults.push_back(PathOf(w->Owner()) + " lies off the screen\t(" + Show(b) + " on " +
                                 Show(view) + ")");
            const std::array<float, 4> gaps{view.maxY - b.maxY, b.minY - view.minY,
                                            b.minX - view.minX, view.maxX - b.maxX};
            if (design) {
                const float near = kNearEdge * camera.UnitsPerPixel(window.area);
                std::array<std::optional<float>, 4> held;
                for (size_t e = 0; e < gaps.size(); ++e)
                    if (gaps[e] <= (e < 2 ? near : slack))
                        held[e] = gaps[e];
                designEdges[w] = held;
                continue;
            }
            auto it = designEdges.find(w);
            if (it == designEdges.end())
                continue;
            static constexpr std::array<const char*, 4> kEdges{"top", "bottom", "left", "right"};
            for (size_t e = 0; e < gaps.size(); ++e)
                if (const std::optional<float> was = it->second[e];
                    was && std::abs(gaps[e] - *was) > slack)
                    faults.push_back(PathOf(w->Owner()) + " leaves the screen's " + kEdges[e] +
                                     " edge\t(" + std::to_string(std::lround(gaps[e])) +
                                     " units from it, " + std::to_string(std::lround(*was)) +
                                     " on 540x960)");
        }
    }

    // How far an anchored object lies from the screen's edges, and how much narrower and
    // shorter than the screen its first widget is.
    struct Gaps {
        float top = 0, bottom = 0, left = 0, right = 0, narrower = 0, shorter = 0;
    };
    static Gaps GapsOf(const ScreenAnchor& a, const Rect& view) {
        const Vector3 p = a.Owner().Position();
        Gaps g{view.maxY - p.y, p.y - view.minY, p.x - view.minX, view.maxX - p.x, 0, 0};
        if (const auto* w = a.Owner().GetComponent<Widget>()) {
            const Rect b = w->WorldBounds();
            g.narrower = (view.maxX - view.minX) - (b.maxX - b.minX);
            g.shorter = (view.maxY - view.minY) - (b.maxY - b.minY);
        }
        return g;
    }

    // Each anchored object on show keeps its distances to its edges as on the first window,
    // and one that spans the screen still spans it.
    void LookAnchors(const Camera& camera, const Window& window, std::vector<std::string>& faults) {
        const Rect view = camera.WorldView(window.area);
        const float slack = 2 * camera.UnitsPerPixel(window.area);
        const bool design = &window == &kWindows[0];
        for (Component* c : engine.Tree().AllComponents()) {
            const auto* a = dynamic_cast<const ScreenAnchor*>(c);
            if (a == nullptr || !a->IsActiveAndEnabled())
                continue;
            const Gaps now = GapsOf(*a, view);
            if (design) {
                designGaps[a] = now;
                continue;
            }
            auto it = designGaps.find(a);
            if (it == designGaps.end())
                continue; // shown only on this screen: nothing to hold it to
            const Gaps& was = it->second;
            const std::string name = PathOf(a->Owner());
            const auto check = [&](bool held, float gap, float designGap, const char* what) {
                if (held && std::abs(gap - designGap) > slack)
                    faults.push_back(name + " does not keep to the " + what + "\t(" +
                                     std::to_string(std::lround(gap)) + " units from it, " +
                                     std::to_string(std::lround(designGap)) + " on 540x960)");
            };
            check((a->edges & ScreenAnchor::Top) != 0, now.top, was.top, "top edge");
            check((a->edges & ScreenAnchor::Bottom) != 0, now.bottom, was.bottom, "bottom edge");
            check((a->edges & ScreenAnchor::Left) != 0, now.left, was.left, "left edge");
            check((a->edges & ScreenAnchor::Right) != 0, now.right, was.right, "right edge");
            check(a->growWidth, now.narrower, was.narrower, "screen's width");
            check(a->growHeight, now.shorter, was.shorter, "screen's height");
        }
    }

    void Look(const Window& window, const Camera& camera, const GameObject* popup,
              std::vector<std::string>& faults) {
        const float ppu = 1 / camera.UnitsPerPixel(window.area);
        const Rect view = camera.WorldView(window.area);
        std::vector<Text> shown;
        std::vector<const Sprite*> sprites;
        for (Component* c : engine.Tree().AllComponents()) {
            if (auto* s = dynamic_cast<const Sprite*>(c)) {
                if (Shown(*s, camera, view) && OnScreen(s->Owner(), popup))
                    sprites.push_back(s);
                continue;
            }
            const auto* label = dynamic_cast<const Label*>(c);
            if (label == nullptr || label->Text().empty() || !Shown(*label, camera, view) ||
                !OnScreen(label->Owner(), popup))
                continue;
            const Rect box = label->WorldBounds();
            const float unitsTall = std::abs(label->Owner().WorldScale().y);
            const float pxPerUnit = ppu * unitsTall;
            const int em = static_cast<int>(
                std::lround(label->fontSize * pxPerUnit / texts->LineHeightPerEm()));
            const float boxW = (box.maxX - box.minX) * ppu;
            const float boxH = (box.maxY - box.minY) * ppu;
            const int wrap = label->overflow == Label::Overflow::Wrap
                                 ? std::max(1, static_cast<int>(std::lround(boxW)))
                                 : 0;
            const TextCache::Texture* t =
                texts->Get(label->Text(), em, TextCache::Align::Center, wrap);
            if (t == nullptr)
                continue;
            const std::string name = PathOf(label->Owner()) + " \"" + label->Text() + "\"";
            if (t->width > boxW + 0.5f || t->height > boxH + 0.5f) {
                std::ostringstream s;
                s << name << ": its text does not fit its box\t(" << t->width << "x" << t->height
                  << " px in " << std::lround(boxW) << "x" << std::lround(boxH) << ")";
                faults.push_back(s.str());
            }
            if (window.area.y <= 960 && em < kSmallestText)
                faults.push_back(name + ": text under " + std::to_string(kSmallestText) + " px\t(" +
                                 std::to_string(em) + " px)");
            const float tw = std::min(static_cast<float>(t->width), boxW) / ppu;
            const float th = std::min(static_cast<float>(t->height), boxH) / ppu;
            float x0 = (box.minX + box.maxX - tw) / 2;
            if (label->alignment == Label::Alignment::Left)
                x0 = box.minX;
            else if (label->alignment == Label::Alignment::Right)
                x0 = box.maxX - tw;
            const float y0 = (box.minY + box.maxY - th) / 2;
            shown.push_back({label, box, {x0, y0, x0 + tw, y0 + th}});
        }
        // The slack: two pixels on this screen.
        const float slack = 2 / ppu;
        for (size_t i = 0; i < shown.size(); ++i) {
            const Text& a = shown[i];
            const std::string name = PathOf(a.label->Owner()) + " \"" + a.label->Text() + "\"";
            for (size_t k = i + 1; k < shown.size(); ++k)
                if (Cross(a.text, shown[k].text, slack))
                    faults.push_back(name + " runs into " + PathOf(shown[k].label->Owner()) +
                                     " \"" + shown[k].label->Text() + "\"");
            // The pictures under the text, topmost first, down to one that hides the rest.
            std::vector<const Sprite*> under;
            for (const Sprite* s : sprites)
                if (Widget::DrawsBefore(*s, *a.label) && s->FinalAlpha() >= 0.05f &&
                    Cross(a.text, Drawn(*s), slack))
                    under.push_back(s);
            std::sort(under.begin(), under.end(),
                      [](const Sprite* x, const Sprite* y) { return Widget::DrawsBefore(*y, *x); });
            for (const Sprite* s : under) {
                const Rect drawn = Drawn(*s);
                if (!TakesText(*s, drawn, a.text, slack))
                    faults.push_back(name + " lies over " + PathOf(s->Owner()) + " (" +
                                     (s->SpriteName().empty() ? "a plate" : s->SpriteName()) +
                                     ") where it takes no text\t(text " + Show(a.text) +
                                     ", picture " + Show(drawn) + ")");
                if (Inside(a.text, drawn, 0) && s->FinalAlpha() >= 0.5f)
                    break;
            }
        }
    }

    // Whether text at `text` may lie on sprite `s`, drawn at `drawn`: inside a flat plate, or
    // inside one of the areas where its picture takes text.
    bool TakesText(const Sprite& s, const Rect& drawn, const Rect& text, float slack) const {
        if (s.SpriteName().empty())
            return Inside(text, drawn, slack);
        const std::vector<UiLayout::Area>* areas = theme.TextAreas(s.SpriteName());
        if (areas == nullptr)
            return false;
        const float w = drawn.maxX - drawn.minX;
        const float h = drawn.maxY - drawn.minY;
        for (const UiLayout::Area& a : *areas) {
            const Rect area{drawn.minX + a.left * w, drawn.minY + a.bottom * h,
                            drawn.minX + a.right * w, drawn.minY + a.top * h};
            if (Inside(text, area, slack))
                return true;
        }
        return false;
    }

    Engine& engine;
    ArtBook book;
    SdlRuntime runtime;
    std::unique_ptr<OffscreenCanvas> canvas;
    std::unique_ptr<TextCache> texts;
    UiLayout theme;
    std::map<std::string, float, std::less<>> aspects;
    std::map<const ScreenAnchor*, Gaps> designGaps;
    // The distances to the edges a widget is near on 540x960: top, bottom, left, right.
    std::map<const Widget*, std::array<std::optional<float>, 4>> designEdges;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += "\n  " + l;
    return all;
}

// The pre-loader's screen, before the lobby loads: the title and the loading ribbon.
class PreLoaderScreenFitTest : public BattleHarness {
protected:
    PreLoaderScreenFitTest() {
        engine.GetResources().SetRoot(std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources");
        engine.Scenes().Register(kPreLoaderSceneIndex, "PreLoader", [](Engine& e) {
            BuildPreLoaderSceneWithStore(e, std::make_unique<MemoryPrefsStore>());
        });
        engine.Scenes().Register(kLobbySceneIndex, "Lobby", [](Engine&) {});
        engine.Scenes().LoadNow(kPreLoaderSceneIndex);
        Frames(2);
    }
    ScreenLook look{engine};
};

TEST_F(PreLoaderScreenFitTest, TheGamesNameAndTheLoadingRibbonFit) {
    ASSERT_TRUE(look.Ready());
    const GameObject* name = engine.Find("/UI/Title/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<Label>()->Text(), "MergeKeep");
    const std::vector<std::string> faults = look.Faults("the pre-loader");
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

class LobbyScreenFitTest : public LobbyTest {
protected:
    void ExpectFits(std::string_view screen) {
        const std::vector<std::string> faults = look.Faults(screen);
        EXPECT_TRUE(faults.empty()) << screen << ":" << Joined(faults);
    }
    ScreenLook look{engine};
};

TEST_F(LobbyScreenFitTest, EveryPageAndPopupOfTheLobbyFits) {
    ASSERT_TRUE(look.Ready());
    ExpectFits("the stage page");
    Tap("/UI/Tabs/DeckTab");
    Seconds(1.5f);
    ExpectFits("the deck page");
    // Every tower's detail popup: their names and descriptions differ.
    for (int tower = 0; tower < static_cast<int>(Data().towerDataList.size()); ++tower) {
        Controller().CallTowerState(Data().towerDataList[tower], false);
        Seconds(0.5f);
        ExpectFits("the detail popup of tower " + std::to_string(tower));
    }
    Controller().CloseTowerState();
    Seconds(0.5f);
    ChooseForDeck(11);
    ExpectFits("the deck page while a change waits");
    Tap("/UI/Tabs/ShopTab");
    Seconds(1.5f);
    ExpectFits("the shop page");
    SetCoins(200);
    Tap("/UI/CenterScroll/Pages/ShopPage/BoxPanel/RandomBoxBtn");
    Seconds(0.5f);
    ExpectFits("the random box popup while the box shakes");
    Seconds(1.5f);
    ExpectFits("the random box popup with its tower revealed");
    Controller().CloseRandomBox();
    Seconds(0.5f);
    Controller().CallOptionPop();
    Seconds(0.5f);
    ExpectFits("the option popup");
    Controller().CloseOptionPop();
    Seconds(0.5f);
    Controller().ClickStageButton(0);
    Seconds(0.5f);
    ExpectFits("the loading popup");
}

TEST_F(LobbyScreenFitTest, TheDeckPageStaysInPlaceThroughADeckChange) {
    Tap("/UI/Tabs/DeckTab");
    Seconds(1.5f);
    const std::string home = std::string(kContent) + "/HomePanel";
    const float before = At(home)->Position().x;
    ChooseForDeck(11);
    EXPECT_NEAR(At(home)->Position().x, before, 0.5f) << "while the change waits";
    Drag(CardPath(11), ScreenOf(std::string(kContent) + "/Slot3"));
    Seconds(1);
    ASSERT_EQ(CardPath(11), std::string(kContent) + "/Slot3/Card_11");
    EXPECT_NEAR(At(home)->Position().x, before, 0.5f) << "after the change";
}

// A battle reached from the lobby as a player does: stage 1:2, or the first stage of a later
// chapter, whose board is larger and seen from further away.
class BattleScreenFitTest : public LobbyScreenFitTest {
protected:
    BattleScreenFitTest() {
        engine.Scenes().Register(kIngameSceneIndex, "Ingame", BuildIngameScene);
        Data().StageClear(); // stage 1:1 cleared, so 1:2 opens without the first battle's guide
    }
    void Battle(int chapter, int stage) {
        ReloadLobby();
        Data().selectChapter = chapter;
        Controller().ClickStageButton(stage);
        Seconds(2.5f);
        Frames(3);
    }
    // Towers of every deck slot on the board's slots in reading order, at rising merge levels,
    // so neighbours' numbers stand side by side.
    void PlaceTowers() {
        TowerManager* hand = TowerManager::instance;
        ASSERT_NE(hand, nullptr);
        std::vector<GameObject*> slots;
        for (GameObject* o : engine.Find("/Board/Cells")->Children())
            if (o->Name().rfind("BoardSlot", 0) == 0)
                slots.push_back(o);
        const int keep = hand->baseTowerLevel;
        for (size_t i = 0; i < slots.size() && i < 16; ++i) {
            hand->baseTowerLevel = static_cast<int>(i % 4);
            hand->SetTower(*slots[i], static_cast<int>(i % DataManager::kDeckSlots), 1);
        }
        hand->baseTowerLevel = keep;
        // The hand's new cards slide in from below the screen.
        Seconds(1);
    }
};

TEST_F(BattleScreenFitTest, TheBattleAndEachOfItsPopupsFit) {
    ASSERT_TRUE(look.Ready());
    Battle(0, 1);
    ASSERT_NE(GameController::instance, nullptr);
    ExpectFits("the battle");
    for (size_t i = 0; i < enum_names::kIngamePop.size(); ++i) {
        const auto pop = static_cast<IngamePop>(i);
        Pops().SetPopUpState(static_cast<int>(i), true);
        Seconds(0.5f);
        ExpectFits("the battle's " + ToString(pop));
    }
}

TEST_F(BattleScreenFitTest, TheTowersNumbersFitOnEveryChaptersBoard) {
    ASSERT_TRUE(look.Ready());
    for (int chapter = 0; chapter < DataManager::kChapterCount; ++chapter) {
        Battle(chapter, 0);
        ASSERT_NE(GameController::instance, nullptr);
        PlaceTowers();
        ExpectFits("the towers of chapter " + std::to_string(chapter + 1));
    }
}

} // namespace
} // namespace mk::test
