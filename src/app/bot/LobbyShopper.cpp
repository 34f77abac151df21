/*
 * Works through the lobby one tap at a time: an open popup is dealt with by ClosePopup, and Shop
 * makes one move towards a purchase. When either acts, it queues at most one tap on the
 * TouchDriver and sets the think clock kTapSeconds ahead, so the screen can react before the next
 * decision. No purchase is remembered between calls: each call looks at the scene and the player's
 * data afresh, so a tab, a card and a popup button are pressed over several calls. The only state
 * kept is the number of moves, which Shop raises and EndVisit clears.
 */
#include "app/bot/LobbyShopper.h"

#include "app/bot/TouchDriver.h"
#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "scenes/ScenePaths.h"

namespace mk {

namespace {

// Null, an inactive object and one without a Button all count as not enabled, so callers can pass
// a lookup result straight in.
bool Enabled(const GameObject* o) {
    const Button* press = o ? o->GetComponent<Button>() : nullptr;
    return TouchDriver::Active(o) && press != nullptr && press->IsEnabled();
}

} // namespace

// Only the first active popup in this order is handled. True means a popup is open, even when no
// tap could be queued for it.
bool LobbyShopper::ClosePopup(Engine& engine, TouchDriver& finger) {
    const double now = engine.GetTime().UnscaledTime();
    // A box opened: its tower is noted by the lobby; close it.
    if (GameObject* box = engine.Find(ScenePaths::kRandomBoxPop); TouchDriver::Active(box)) {
        if (GameObject* close = box->FindChild(ScenePaths::kPopupClose); TouchDriver::Active(close))
            finger.Tap(engine, *close);
        // The clock moves even when the close button is not active yet, so ThinkDue stays false
        // for 0.6 s before the popup is looked at again.
        finger.ThinkIn(now, kTapSeconds);
        return true;
    }
    // A tower's detail: upgrade it when its pieces allow, then close it.
    if (GameObject* detail = engine.Find(ScenePaths::kTowerStatePop); TouchDriver::Active(detail)) {
        GameObject* upgrade = detail->FindChild(ScenePaths::kPopupUpgrade);
        GameObject* close = detail->FindChild(ScenePaths::kPopupClose);
        // Upgrade comes before close and each call taps once, so a tower with pieces for two
        // levels can be raised twice before the popup is closed.
        if (Enabled(upgrade))
            finger.Tap(engine, *upgrade);
        else if (TouchDriver::Active(close))
            finger.Tap(engine, *close);
        finger.ThinkIn(now, kTapSeconds);
        return true;
    }
    if (GameObject* options = engine.Find(ScenePaths::kOptionPop); TouchDriver::Active(options)) {
        if (GameObject* close = options->FindChild(ScenePaths::kPopupClose);
            TouchDriver::Active(close))
            finger.Tap(engine, *close);
        finger.ThinkIn(now, kTapSeconds);
        return true;
    }
    return false;
}

bool LobbyShopper::Shop(Engine& engine, TouchDriver& finger, const DataManager& data,
                        std::span<const Purchase> order) {
    // Moves count attempts, not purchases: a button that never reacts uses up the 24 moves, and
    // Shop then returns false until EndVisit.
    if (moves >= kMovesPerVisit)
        return false;
    for (Purchase what : order) {
        if (Buy(engine, finger, data, what)) {
            ++moves;
            finger.ThinkIn(engine.GetTime().UnscaledTime(), kTapSeconds);
            return true;
        }
    }
    return false;
}

bool LobbyShopper::Buy(Engine& engine, TouchDriver& finger, const DataManager& data,
                       Purchase what) {
    switch (what) {
    case Purchase::HomeLevel:
        return PressOnPage(engine, finger, ScenePaths::kHomeLevelButton, ScenePaths::kDeckTab);
    case Purchase::Box:
        return PressOnPage(engine, finger, ScenePaths::kRandomBoxButton, ScenePaths::kShopTab);
    case Purchase::TowerUpgrades:
        return ShopTowers(engine, finger, data);
    }
    return false;
}

bool LobbyShopper::ShopTowers(Engine& engine, TouchDriver& finger, const DataManager& data) {
    // A tower whose pieces pay its next level: its card opens the detail with the upgrade.
    GameObject* content = engine.Find(ScenePaths::kTowerCards);
    if (content == nullptr)
        return false;
    for (size_t n = 0; n < data.towerCountList.size(); ++n) {
        const int tower = static_cast<int>(n);
        // A need of 0 or less is skipped, as any piece count would seem to cover it. With a need
        // of 10, a tower with 9 pieces is passed over and one with 10 goes on.
        if (data.IsTowerMaxLevel(tower) || data.ReturnNeedTowerCount(tower) <= 0 ||
            data.towerCountList[n] < data.ReturnNeedTowerCount(tower))
            continue;
        const std::string name = ScenePaths::TowerCard(tower);
        GameObject* card = nullptr;
        // The card is either a direct child of the content or found inside one of its holders; the
        // first match ends the search.
        for (GameObject* holder : content->Children()) {
            if (holder->Name() == name)
                card = holder;
            else if (GameObject* inside = holder->FindChild(name))
                card = inside;
            if (card)
                break;
        }
        // This also covers a card that was not found, since Active is false for null; the next
        // tower then gets its chance.
        if (!TouchDriver::Active(card))
            continue;
        // Off screen, only the tab is tapped. The next call reaches the same tower again and taps
        // its card once the page shows it.
        if (!TouchDriver::OnScreen(engine, *card))
            finger.TapPath(engine, ScenePaths::kDeckTab);
        else
            finger.Tap(engine, *card);
        return true;
    }
    return false;
}

bool LobbyShopper::PressOnPage(Engine& engine, TouchDriver& finger, std::string_view button,
                               std::string_view tab) {
    GameObject* o = engine.Find(button);
    // Tested before the screen position, so no tab is opened for a button that could not be
    // pressed, and *o below is never a null object.
    if (!Enabled(o))
        return false;
    if (!TouchDriver::OnScreen(engine, *o))
        finger.TapPath(engine, tab);
    else
        finger.Tap(engine, *o);
    return true;
}

} // namespace mk
