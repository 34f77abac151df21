#pragma once

// The game's lobby with the real battle scene behind its stage buttons: a battle started as
// a player starts one, and helpers to find where things are on the screen.

#include "lobby/LobbyTestSupport.h"
#include "platform/ui/ScreenPlace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace mk::test {

class BattleFromLobby : public LobbyTest {
protected:
    BattleFromLobby() { engine.Scenes().Register(kIngameSceneIndex, "Ingame", BuildIngameScene); }

    // Stage `stage` of chapter `chapter` (both from 0), from a fresh lobby, past its loading.
    void Battle(int chapter, int stage) {
        ReloadLobby();
        Data().selectChapter = chapter;
        Controller().ClickStageButton(stage);
        Seconds(2.5f);
        Frames(3);
    }

    // The board's slots that take towers, in the board's reading order.
    std::vector<GameObject*> BoardSlots() const {
        std::vector<GameObject*> slots;
        if (GameObject* cells = engine.Find("/Board/Cells"))
            for (GameObject* o : cells->Children())
                if (o->Name().rfind("BoardSlot", 0) == 0)
                    slots.push_back(o);
        return slots;
    }

    // The object's box on the screen, in pixels, as the touches see it.
    Rect Screen(const GameObject& o) const {
        const std::optional<Rect> box = ScreenPlace::ScreenBox(engine, o);
        EXPECT_TRUE(box.has_value()) << o.Path() << " is seen by no interface camera";
        return box.value_or(Rect{});
    }
};

// The dump's entry of the object at `path`, or null.
inline const nlohmann::json* DumpEntry(const nlohmann::json& dump, std::string_view path) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == path)
            return &o;
    return nullptr;
}

} // namespace mk::test
