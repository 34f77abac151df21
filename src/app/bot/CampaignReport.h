#pragma once

#include "app/bot/BattleRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mk {

// The CSV of a campaign: one row a battle, in the order they were played.
class CampaignReport {
public:
    static std::string Header();
    // `battle` counts the run's battles from 1.
    static std::string Row(const BattleRecord& b, std::string_view policy, uint64_t seed,
                           int battle);
};

} // namespace mk
