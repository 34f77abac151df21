#include "app/SoakCheck.h"

#include "app/SceneDump.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <ostream>

namespace mk {

namespace {

nlohmann::json StateOf(const GameObject& o) {
    nlohmann::json entry = SceneDump::Object(o);
    auto it = entry.find("state");
    return it == entry.end() ? nlohmann::json::object() : *it;
}

// Adds the objects under `o` (itself included) whose names are pools' names.
void CountPooled(const GameObject& o, std::map<std::string, size_t>& sizes) {
    if (auto it = sizes.find(o.Name()); it != sizes.end())
        ++it->second;
    for (const GameObject* child : o.Children())
        CountPooled(*child, sizes);
}

// Adds the living enemies under `o`: on the board, active and not dead (wherever they walk,
// under their spawn point or in the holder).
void CountLiving(const GameObject& o, int& living) {
    if (!o.ActiveInHierarchy())
        return;
    if (o.Name() == "Enemy" && !StateOf(o).value("isDeath", true)) {
        ++living;
        return;
    }
    for (const GameObject* child : o.Children())
        CountLiving(*child, living);
}

} // namespace

bool SoakCheck::Fail(Engine& engine, std::ostream& err, const std::string& what) {
    err << "mergekeep: soak: frame " << engine.GetTime().FrameCount() << ", battle "
        << battlesPlayed + 1 << ": " << what << "\n";
    return false;
}

bool SoakCheck::AfterFrame(Engine& engine, long long battlesEnded, std::ostream& err) {
    ++frames;
    battlesPlayed = battlesEnded;
    GameObject* now = engine.Find("/GameController");
    const bool battle = now != nullptr;
    if (controller.Get() != now) {
        poolSizes.clear();
        controller = now;
    }
    if (inBattle && !battle) {
        for (const char* path : {"/Board", "/Pools", "/BoardCameraRoot"})
            if (engine.Find(path) != nullptr)
                return Fail(engine, err, std::string(path) + " is alive after its battle");
    }
    inBattle = battle;

    if (GameObject* data = engine.Find("/DataManager")) {
        const nlohmann::json s = StateOf(*data);
        if (auto it = s.find("elixir");
            it != s.end() && it->is_number() && it->get<double>() < -1e-4)
            return Fail(engine, err, "the elixir is below zero: " + it->dump());
    }
    if (!battle)
        return true;

    if (GameObject* cells = engine.Find("/Board/Cells")) {
        for (const GameObject* cell : cells->Children()) {
            int towers = 0;
            for (const GameObject* child : cell->Children())
                if (child->ActiveInHierarchy() && child->Name().starts_with("Tower_"))
                    ++towers;
            if (towers > 1)
                return Fail(engine, err,
                            cell->Path() + " holds " + std::to_string(towers) + " towers");
        }
    }
    if (GameObject* spawns = engine.Find("/Board/Spawns")) {
        const nlohmann::json state = StateOf(*spawns);
        const int waiting = state.value("CheckEnemy", 0);
        const bool spawning = state.value("spawning", false);
        int living = 0;
        if (GameObject* board = engine.Find("/Board"))
            CountLiving(*board, living);
        // While a wave spawns its count runs ahead of the board; after, they agree.
        if (waiting < living || (!spawning && waiting > 0 && waiting != living))
            return Fail(engine, err,
                        "CheckEnemy is " + std::to_string(waiting) + " with " +
                            std::to_string(living) + " enemies living" +
                            (spawning ? " (spawning)" : ""));
    }
    if (GameObject* pools = engine.Find("/Pools")) {
        // A pool's objects are parked under /Pools while idle and handed out elsewhere (a
        // tower to its slot); counted wherever they are, no pool may lose one.
        std::map<std::string, size_t> sizes;
        for (const GameObject* o : pools->Children()) {
            sizes.emplace(o->Name(), 0);
            if (o->ActiveSelf())
                return Fail(engine, err, "a parked " + o->Name() + " is active in its pool");
        }
        for (const char* root : {"/Pools", "/Board", "/UI"})
            if (GameObject* o = engine.Find(root))
                CountPooled(*o, sizes);
        for (const auto& [name, before] : poolSizes) {
            auto it = sizes.find(name);
            const size_t now = it == sizes.end() ? 0 : it->second;
            if (now < before)
                return Fail(engine, err,
                            "the pool of " + name + " shrank from " + std::to_string(before) +
                                " to " + std::to_string(now));
        }
        poolSizes = std::move(sizes);
    }
    return true;
}

} // namespace mk
