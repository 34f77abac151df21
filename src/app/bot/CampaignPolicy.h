#pragma once

#include "app/AppOptions.h"
#include "app/bot/BattleStrategy.h"

#include <span>
#include <string_view>

namespace mk {

// How a bot plays a whole campaign: which strategy fights the battles and what it buys in
// the lobby between them, in the order it tries. Named on the command line (--campaign).
struct CampaignPolicy {
    std::string_view name;
    std::string_view description;
    AutoplayKind bot = AutoplayKind::Good;
    std::span<const Purchase> shopOrder;
    // Losses in a row on the open stage after which the player replays its newest cleared
    // stage once (0: never).
    int replayAfterLosses = 0;

    static std::span<const CampaignPolicy> All();
    // Null when no policy has that name.
    static const CampaignPolicy* Find(std::string_view name);
    // The names, comma-separated, for a usage message.
    static std::string Names();
};

} // namespace mk
