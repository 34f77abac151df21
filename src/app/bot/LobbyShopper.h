#pragma once

#include "app/bot/BattleStrategy.h"

#include <span>
#include <string_view>

namespace mk {

class DataManager;
class Engine;
class TouchDriver;

// A bot's hands in the lobby: closes the popups it opened (a box's tower, a tower's detail
// after its upgrade) and spends coins and pieces through the lobby's own buttons, in the order
// it is given, a few moves a visit so a tap that does not take never keeps the bot from the
// next stage.
class LobbyShopper {
public:
    // Shop moves (a tab, a button, a popup) in one lobby visit at most.
    static constexpr int kMovesPerVisit = 24;
    // Seconds of real time for a lobby tap to take effect (a page scroll, a popup opening).
    static constexpr double kTapSeconds = 0.6;

    // Deals with an open popup; false when none is open.
    bool ClosePopup(Engine& engine, TouchDriver& finger);
    // One move towards spending; false when nothing in `order` can be bought (or the visit's
    // moves are used up).
    bool Shop(Engine& engine, TouchDriver& finger, const DataManager& data,
              std::span<const Purchase> order);
    // The visit is over (a stage was started): the next visit has its moves again.
    void EndVisit() { moves = 0; }

private:
    bool Buy(Engine& engine, TouchDriver& finger, const DataManager& data, Purchase what);
    bool ShopTowers(Engine& engine, TouchDriver& finger, const DataManager& data);
    // Taps `button` when it is enabled: at once when on screen, else first `tab`, the page's
    // tab. False when the button is not enabled.
    bool PressOnPage(Engine& engine, TouchDriver& finger, std::string_view button,
                     std::string_view tab);

    int moves = 0;
};

} // namespace mk
