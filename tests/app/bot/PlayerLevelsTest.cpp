// A player's store put at lobby levels for a balance run: the home's level set, every tower
// the player has raised piece by piece to the level asked (never past the table's top), and
// the pieces spent on it, all of it stored.
#include "app/bot/PlayerLevels.h"

#include "lobby/LobbyTestSupport.h"

namespace mk::test {
namespace {

class PlayerLevelsTest : public LobbyTest {};

TEST_F(PlayerLevelsTest, RaisesTheHomeAndEveryTowerThePlayerHas) {
    Data().towerLevelList[5] = 0; // a tower the player does not have yet
    engine.CreateObject("PlayerLevels")->AddComponent<PlayerLevels>(3, 3);
    Frames(2);
    EXPECT_EQ(Data().BaseTowerLevel(), 3);
    for (size_t n = 0; n < Data().towerLevelList.size(); ++n) {
        const int level = Data().towerLevelList[n];
        if (n == 5) {
            EXPECT_EQ(level, 0) << "a tower the player does not have stays out of reach";
            continue;
        }
        EXPECT_TRUE(level == 3 || Data().IsTowerMaxLevel(static_cast<int>(n))) << n;
        EXPECT_EQ(Data().towerCountList[n], 0) << "the pieces went into the upgrades: " << n;
    }
    // What the next start of the game reads.
    ReloadLobby();
    EXPECT_EQ(Data().BaseTowerLevel(), 3);
    EXPECT_EQ(Data().towerLevelList[0], 3);
}

} // namespace
} // namespace mk::test
