/*
 * Holds the fixed table of campaign policies and looks them up; the pointers and spans handed out
 * point into constant data and stay valid for the whole run.
 */
#include "app/bot/CampaignPolicy.h"

#include <string>

namespace mk {

namespace {

// Boxes come before tower upgrades here, the reverse of GoodBot::ShopOrder.
constexpr Purchase kCarefulOrder[] = {Purchase::HomeLevel, Purchase::Box, Purchase::TowerUpgrades};
// The way out the defeat popup gives a stuck player: coins from a replay, spent on the home.
constexpr Purchase kNoMergeOrder[] = {Purchase::HomeLevel};

// Fields are given by position. Entries without a fifth value keep replayAfterLosses at 0 and
// never replay; the empty order in the last one buys nothing.
constexpr CampaignPolicy kPolicies[] = {
    {"careful",
     "a careful player: plays the board well (the good bot); in the lobby raises the home "
     "first, then buys boxes, then the tower levels their pieces pay",
     AutoplayKind::Good, kCarefulOrder},
    {"nomerge",
     "a player who never merges: places cards only (the naive bot); spends every coin on the "
     "home's level and, after two losses in a row on a stage, replays a cleared one once "
     "for its coins (the newest; one further back after each lost replay)",
     AutoplayKind::Naive, kNoMergeOrder, 2},
    {"nospend",
     "a player who plays the board well but never spends: the game's curve for a player "
     "who does not use the lobby",
     AutoplayKind::Good,
     {}},
};

} // namespace

std::span<const CampaignPolicy> CampaignPolicy::All() {
    return kPolicies;
}

// The match is exact, case included.
const CampaignPolicy* CampaignPolicy::Find(std::string_view name) {
    for (const CampaignPolicy& p : kPolicies)
        if (p.name == name)
            return &p;
    return nullptr;
}

std::string CampaignPolicy::Names() {
    std::string names;
    // Gives "careful, nomerge, nospend", in table order.
    for (const CampaignPolicy& p : kPolicies)
        names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

} // namespace mk
