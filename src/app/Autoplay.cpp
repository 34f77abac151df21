#include "app/Autoplay.h"

#include "app/SceneDump.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mk {

namespace {

constexpr int kFinger = 0;
// Frames a drag takes from press to release (past the drag threshold on the way).
constexpr int kDragSteps = 6;

nlohmann::json StateOf(const GameObject& o) {
    nlohmann::json entry = SceneDump::Object(o);
    auto it = entry.find("state");
    return it == entry.end() ? nlohmann::json::object() : *it;
}

template <typename T>
T Get(const nlohmann::json& state, const char* key, T fallback) {
    auto it = state.find(key);
    if (it == state.end() || it->is_null())
        return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

bool Active(const GameObject* o) {
    return o != nullptr && o->ActiveInHierarchy();
}

// Where a finger must go to touch `o`: the centre of its collider (else its widget, else its
// position) as the topmost interface camera that sees its layer shows it; nothing when no
// camera shows it on the screen.
std::optional<Vector2> ScreenPoint(Engine& engine, const GameObject& o) {
    Vector2 world = o.Position().XY();
    if (const Collider2D* col = o.GetComponent<Collider2D>(); col && col->Enabled()) {
        Rect b = col->WorldBounds();
        world = {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f};
    } else if (const Widget* w = o.GetComponent<Widget>()) {
        Rect b = w->WorldBounds();
        world = {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f};
    }
    const auto& cameras = engine.Cameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (!(*it)->uiEvents || !(*it)->IsActiveAndEnabled() || !(*it)->SeesLayer(o.Layer()))
            continue;
        Vector2 screen = engine.ScreenSize();
        Vector2 p = (*it)->WorldToScreen(world, screen);
        if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
            return std::nullopt;
        return p;
    }
    return std::nullopt;
}

int NumberIn(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

Autoplay::Autoplay(AutoplayKind kind, AtResult atResult, uint64_t seed)
    : kind(kind), atResult(atResult), randomState(seed * 2 + 1) {}

uint32_t Autoplay::NextRandom() {
    // A bot of its own numbers: the game's random numbers stay the game's.
    randomState = randomState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(randomState >> 33);
}

bool Autoplay::Disturb(Engine& engine) {
    if (atResult != AtResult::Alternate)
        return false;
    if (!speedSet) {
        speedSet = true;
        GameObject* speed = engine.Find("/UI/TopBar/SpeedBtn");
        if (Active(speed)) {
            Tap(engine, *speed);
            return true;
        }
    }
    // About one decision in forty pauses the game (the next one resumes it).
    if (NextRandom() % 40 == 0) {
        if (GameObject* pause = engine.Find("/UI/TopBar/PauseBtn"); Active(pause)) {
            Tap(engine, *pause);
            return true;
        }
    }
    return false;
}

void Autoplay::BeforeFrame(Engine& engine) {
    TrackElixir(engine);
    if (!pending.empty()) {
        FrameInput input = std::move(pending.front());
        pending.pop_front();
        input(engine);
        return;
    }
    if (stopped || engine.GetTime().UnscaledTime() < nextThink)
        return;
    nextThink = engine.GetTime().UnscaledTime() + kThinkSeconds;
    Think(engine);
}

void Autoplay::TrackElixir(Engine& engine) {
    GameObject* data = engine.Find("/DataManager");
    if (!inBattle || data == nullptr) {
        lastElixir.reset();
        return;
    }
    const double elixir = Get<double>(StateOf(*data), "elixir", 0);
    if (lastElixir) {
        if (elixir > *lastElixir)
            current.elixirEarned += elixir - *lastElixir;
        else
            current.elixirSpent += *lastElixir - elixir;
    }
    lastElixir = elixir;
}

void Autoplay::Tap(Engine& engine, const GameObject& target) {
    std::optional<Vector2> p = ScreenPoint(engine, target);
    if (!p)
        return;
    Vector2 at = *p;
    pending.push_back([at](Engine& e) {
        e.GetInput().PushMouseMove(at);
        e.GetInput().PushTouchDown(kFinger, at);
    });
    pending.push_back([at](Engine& e) { e.GetInput().PushTouchUp(kFinger, at); });
}

void Autoplay::Drag(Engine& engine, const GameObject& from, const GameObject& to) {
    std::optional<Vector2> a = ScreenPoint(engine, from);
    std::optional<Vector2> b = ScreenPoint(engine, to);
    if (!a || !b)
        return;
    Vector2 start = *a;
    Vector2 end = *b;
    pending.push_back([start](Engine& e) { e.GetInput().PushTouchDown(kFinger, start); });
    for (int i = 1; i <= kDragSteps; ++i) {
        Vector2 p = start + (end - start) * (static_cast<float>(i) / kDragSteps);
        pending.push_back([p](Engine& e) { e.GetInput().PushTouchMove(kFinger, p); });
    }
    pending.push_back([end](Engine& e) { e.GetInput().PushTouchUp(kFinger, end); });
}

void Autoplay::Think(Engine& engine) {
    if (GameObject* controller = engine.Find("/GameController")) {
        if (controllerSeen.Get() != controller) {
            controllerSeen = controller;
            inBattle = false;
        }
        if (!inBattle) {
            inBattle = true;
            speedSet = false;
            if (atResult == AtResult::Alternate && !battles.empty())
                kind = kind == AutoplayKind::Good ? AutoplayKind::Naive : AutoplayKind::Good;
            resultSeen = false;
            current = BattleRecord{};
            battleStart = engine.GetTime().GameTime();
            if (GameObject* data = engine.Find("/DataManager")) {
                nlohmann::json state = StateOf(*data);
                current.chapter = Get<int>(state, "playingChapter", 0);
                current.stage = Get<int>(state, "playingStage", 0);
            }
        }
        PlayBattle(engine, *controller);
        return;
    }
    inBattle = false;
    PlayLobby(engine);
}

bool Autoplay::AtResultPopup(Engine& engine) {
    GameObject* clear = engine.Find("/UI/Popups/ClearResultPop");
    GameObject* fail = engine.Find("/UI/Popups/FailResultPop");
    const bool won = Active(clear);
    if (!won && !Active(fail))
        return false;
    if (!resultSeen) {
        resultSeen = true;
        current.won = won;
        current.gameSeconds = engine.GetTime().GameTime() - battleStart;
        if (GameObject* spawns = engine.Find("/Board/Spawns")) {
            nlohmann::json s = StateOf(*spawns);
            const int count = Get<int>(s, "waveCnt", 0);
            current.wavesSurvived = won ? count : std::max(0, count - 1);
        }
        for (GameObject* cell : engine.Find("/Board/Cells")
                                    ? engine.Find("/Board/Cells")->Children()
                                    : std::vector<GameObject*>{}) {
            if (!cell->Name().starts_with("Home") || !cell->ActiveInHierarchy())
                continue;
            if (GameObject* home = cell->FindChild("Home/MainTower"))
                current.homeHealth = Get<double>(StateOf(*home), "towerHP", 0);
        }
        CheckAsked(engine);
        battles.push_back(current);
        ++resultCount;
        if (atResult == AtResult::Stop) {
            stopped = true;
            return true;
        }
    }
    GameObject* pop = won ? clear : fail;
    const char* button = won ? "NextBtn" : "RetryBtn";
    if (atResult == AtResult::Alternate && resultCount % 2 == 0)
        button = "LobbyBtn";
    if (GameObject* b = pop->FindChild(button); Active(b))
        Tap(engine, *b);
    return true;
}

void Autoplay::CheckAsked(Engine& engine) {
    if (!asked)
        return;
    GameObject* o = engine.Find(asked->path);
    if (asked->merge) {
        if (o && Get<int>(StateOf(*o), "mergeLevel", 0) > asked->levelBefore)
            ++current.towersMerged;
    } else if (o && Get<bool>(StateOf(*o), "haveTower", false)) {
        ++current.towersPlaced;
    }
    asked.reset();
}

void Autoplay::PlayBattle(Engine& engine, GameObject& controller) {
    (void)controller;
    if (AtResultPopup(engine))
        return;
    CheckAsked(engine);
    // A popup over the board (pause, the home chooser): close it the way a player would.
    if (GameObject* quit = engine.Find("/UI/Popups/QuitPop"); Active(quit)) {
        if (GameObject* resume = quit->FindChild("ResumeBtn"); Active(resume)) {
            Tap(engine, *resume);
            // The popup takes a moment to close; a second tap would open it again.
            nextThink = engine.GetTime().UnscaledTime() + 1;
        }
        return;
    }
    if (Disturb(engine))
        return;

    std::vector<Card> cards;
    for (int i = 1; i <= 4; ++i) {
        GameObject* o = engine.Find("/UI/Hand/Card" + std::to_string(i) + "/Card");
        if (!Active(o))
            continue;
        nlohmann::json s = StateOf(*o);
        cards.push_back({o, Get<int>(s, "tower", -1), Get<int>(s, "cost", 0),
                         Get<bool>(s, "affordable", false) && Get<bool>(s, "collider", false)});
    }
    std::vector<Slot> slots;
    Vector2 home{0, 0};
    if (GameObject* cells = engine.Find("/Board/Cells")) {
        for (GameObject* cell : cells->Children()) {
            if (!cell->ActiveInHierarchy())
                continue;
            if (cell->Name().starts_with("Home")) {
                home = cell->Position().XY();
                continue;
            }
            nlohmann::json s = StateOf(*cell);
            if (!s.contains("haveTower"))
                continue;
            Slot slot;
            slot.object = cell;
            slot.storage = Get<bool>(s, "isInven", false);
            slot.at = cell->Position().XY();
            if (Get<bool>(s, "haveTower", false)) {
                for (GameObject* child : cell->Children()) {
                    if (!child->ActiveInHierarchy() || !child->Name().starts_with("Tower_"))
                        continue;
                    nlohmann::json t = StateOf(*child);
                    slot.tower = child;
                    slot.towerNumber =
                        Get<int>(t, "towerNumber", NumberIn(child->Name().substr(6)));
                    slot.mergeLevel = Get<int>(t, "mergeLevel", 0);
                    slot.kind = Get<std::string>(t, "kind", "");
                }
                if (slot.tower == nullptr)
                    slot.towerNumber = -2; // taken by something the bot cannot move
            }
            slots.push_back(slot);
        }
    }
    // Nearest the home first: every enemy walks there, so towers there see them all.
    std::stable_sort(slots.begin(), slots.end(), [home](const Slot& a, const Slot& b) {
        return Distance(a.at, home) < Distance(b.at, home);
    });

    if (kind == AutoplayKind::Good) {
        if (Merge(engine, cards, slots) || Upgrade(engine))
            return;
    }
    if (PlaceCard(engine, cards, slots))
        return;
    if (kind == AutoplayKind::Good)
        MakeRoom(engine, slots);
}

bool Autoplay::PlaceCard(Engine& engine, const std::vector<Card>& cards, std::vector<Slot>& slots) {
    auto free = [](const Slot& s) { return !s.storage && s.towerNumber == -1; };
    for (const Card& card : cards) {
        if (!card.ready)
            continue;
        auto slot = std::find_if(slots.begin(), slots.end(), free);
        if (kind == AutoplayKind::Good) {
            // Support towers go beside an attack tower; attack towers nearest the home.
            auto beside = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) {
                if (!free(s))
                    return false;
                for (const Slot& other : slots)
                    if (other.kind == "AttackTower" && Distance(other.at, s.at) < 200)
                        return true;
                return false;
            });
            const bool attack = std::any_of(slots.begin(), slots.end(), [&](const Slot& s) {
                return s.towerNumber == card.tower && s.kind == "AttackTower";
            });
            if (!attack && beside != slots.end() && card.tower >= 4)
                slot = beside;
        }
        if (slot == slots.end())
            return false;
        Drag(engine, *card.object, *slot->object);
        asked = Expected{slot->object->Path(), false, 0};
        slot->towerNumber = card.tower;
        return true;
    }
    return false;
}

bool Autoplay::Merge(Engine& engine, const std::vector<Card>& cards,
                     const std::vector<Slot>& slots) {
    // A card onto an equal tower at the base level.
    for (const Card& card : cards) {
        if (!card.ready)
            continue;
        for (const Slot& s : slots) {
            if (s.tower && !s.storage && s.towerNumber == card.tower && s.mergeLevel == 0) {
                Drag(engine, *card.object, *s.tower);
                asked = Expected{s.tower->Path(), true, s.mergeLevel};
                return true;
            }
        }
    }
    // A tower onto an equal tower of the same level: the farther one moves onto the nearer.
    for (size_t i = 0; i < slots.size(); ++i) {
        for (size_t j = slots.size(); j-- > i + 1;) {
            const Slot& near = slots[i];
            const Slot& far = slots[j];
            if (near.tower && far.tower && near.towerNumber == far.towerNumber &&
                near.mergeLevel == far.mergeLevel && near.kind != "MainTower") {
                Drag(engine, *far.tower, *near.tower);
                asked = Expected{near.tower->Path(), true, near.mergeLevel};
                return true;
            }
        }
    }
    return false;
}

bool Autoplay::MakeRoom(Engine& engine, const std::vector<Slot>& slots) {
    // The board is full: the farthest board tower of the lowest level goes into storage.
    auto storage = std::find_if(slots.begin(), slots.end(),
                                [](const Slot& s) { return s.storage && s.towerNumber == -1; });
    if (storage == slots.end())
        return false;
    const Slot* moved = nullptr;
    for (const Slot& s : slots)
        if (!s.storage && s.tower && (!moved || s.mergeLevel <= moved->mergeLevel))
            moved = &s;
    const bool boardFull = std::none_of(slots.begin(), slots.end(), [](const Slot& s) {
        return !s.storage && s.towerNumber == -1;
    });
    if (!moved || !boardFull)
        return false;
    Drag(engine, *moved->tower, *storage->object);
    return true;
}

bool Autoplay::Upgrade(Engine& engine) {
    GameObject* button = engine.Find("/UI/HomeUpgrade/HomeUpgrade/UpgradeBtn");
    GameObject* price = engine.Find("/UI/HomeUpgrade/HomeUpgrade/UpgradeBtn/Price");
    GameObject* data = engine.Find("/DataManager");
    if (!Active(button) || !price || !data)
        return false;
    nlohmann::json entry = SceneDump::Object(*price);
    const int cost =
        NumberIn(Get<std::string>(entry.value("label", nlohmann::json::object()), "text", "0"));
    const double elixir = Get<double>(StateOf(*data), "elixir", 0);
    // Keep enough for a card after the upgrade: the home pays off over the whole battle.
    if (cost <= 0 || elixir < cost + 5)
        return false;
    if (!SceneDump::Object(*button)
             .value("button", nlohmann::json::object())
             .value("enabled", false))
        return false;
    Tap(engine, *button);
    return true;
}

void Autoplay::PlayLobby(Engine& engine) {
    GameObject* data = engine.Find("/DataManager");
    GameObject* panel = engine.Find("/UI/CenterScroll/Pages/StagePage/ChapterPanel");
    if (!data || !Active(panel))
        return;
    nlohmann::json state = StateOf(*data);
    const int chapter = Get<int>(state, "selectChapter", 0);
    const nlohmann::json clear = state.value("clearStage", nlohmann::json::array());
    if (!clear.is_array() || static_cast<size_t>(chapter) >= clear.size())
        return;
    // The first open stage of the shown chapter, else its last cleared one.
    int chosen = -1;
    for (size_t s = 0; s < clear[chapter].size(); ++s) {
        const int look = clear[chapter][s].get<int>();
        if (look == 1) {
            chosen = static_cast<int>(s);
            break;
        }
        if (look == 2)
            chosen = static_cast<int>(s);
    }
    if (chosen < 0)
        return;
    GameObject* button = panel->FindChild("Chapter" + std::to_string(chapter + 1) + "/Stage" +
                                          std::to_string(chosen + 1));
    if (Active(button)) {
        Tap(engine, *button);
        // The lobby waits before the battle loads; one tap is enough.
        nextThink = engine.GetTime().UnscaledTime() + 3;
    }
}

} // namespace mk
