/*
 * Formats a campaign's battles as CSV text; Header and Row list the same eighteen columns in the
 * same order and must change together.
 */
#include "app/bot/CampaignReport.h"

#include <cstdio>

namespace mk {

std::string CampaignReport::Header() {
    return "policy,seed,battle,chapter,stage,attempt,won,stalled,waves_survived,home_health,"
           "coins_before,coins_after,home_level,deck_level,tower_levels,towers_placed,"
           "towers_merged,game_seconds";
}

std::string CampaignReport::Row(const BattleRecord& b, std::string_view policy, uint64_t seed,
                                int battle) {
    char line[320];
    // Chapter and stage count from 0 in the record and from 1 here, so 0 and 2 print as 1,3. The
    // policy is printed by length because a string_view need not end in a null.
    std::snprintf(
        line, sizeof line, "%.*s,%llu,%d,%d,%d,%d,%d,%d,%d,%.2f,%.0f,%.0f,%d,%.2f,%d,%d,%d,%.2f",
        static_cast<int>(policy.size()), policy.data(), static_cast<unsigned long long>(seed),
        battle, b.chapter + 1, b.stage + 1, b.attempt, b.won ? 1 : 0, b.stalled ? 1 : 0,
        b.wavesSurvived, b.homeHealth, b.coinsBefore, b.coinsAfter, b.homeLevel, b.deckLevel,
        b.towerLevels, b.towersPlaced, b.towersMerged, b.gameSeconds);
    return line;
}

} // namespace mk
