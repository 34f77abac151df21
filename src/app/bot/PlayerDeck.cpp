/*
 * Checks a list of tower numbers against the tower table and writes it into the deck slot by slot.
 */
#include "app/bot/PlayerDeck.h"

#include "data/DataManager.h"

#include <cstddef>

namespace mk {

static_assert(std::tuple_size_v<PlayerDeck::Towers> == DataManager::kDeckSlots,
              "one tower a deck slot");

// With a count of 20, number 19 passes while 20 and -1 give the message for the first bad number.
std::optional<std::string> PlayerDeck::Problem(size_t count, const Towers& towers) {
    for (int number : towers)
        if (number < 0 || static_cast<size_t>(number) >= count)
            return "--deck: there is no tower " + std::to_string(number) +
                   " (the tower table has " + std::to_string(count) + ", numbered from 0)";
    return std::nullopt;
}

void PlayerDeck::OnStart() {
    DataManager* data = DataManager::instance;
    // The whole list is checked before the first write, so a bad number cannot leave the deck half
    // changed.
    if (data == nullptr || data->StartUpFailed() || Problem(data->towerDataList.size(), towers))
        return;
    data->StoreAction([&] {
        for (size_t slot = 0; slot < towers.size(); ++slot)
            data->ChangeDeckTowerNum(static_cast<int>(slot), towers[slot]);
    });
}

} // namespace mk
