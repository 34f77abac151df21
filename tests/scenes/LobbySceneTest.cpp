// The lobby scene as authored: every picture it names is one the art book draws.
#include "lobby/LobbyTestSupport.h"
#include "media/ArtBook.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"

#include <set>

namespace mk::test {
namespace {

class LobbySceneTest : public LobbyTest {};

TEST_F(LobbySceneTest, EveryPictureOfTheLobbyIsInTheArtBook) {
    // Fill the popups once so the pictures set by code are there too.
    Controller().CallTowerState(Data().towerDataList[0], false);
    SetCoins(200);
    Controller().CallRandomBox();
    Seconds(0.5f);

    const ArtBook book(engine.GetResources().Root() / "art");
    std::set<std::string> names;
    for (GameObject* root : engine.Tree().Roots()) {
        for (const Sprite* sprite : root->GetComponentsInChildren<Sprite>()) {
            names.insert(sprite->SpriteName());
        }
        for (const ProgressBar* bar : root->GetComponentsInChildren<ProgressBar>()) {
            names.insert(bar->backgroundSprite);
            names.insert(bar->foregroundSprite);
        }
    }
    names.erase("");
    EXPECT_GT(names.size(), 30u);
    for (const std::string& name : names) {
        EXPECT_TRUE(book.Has(name)) << name;
        EXPECT_TRUE(book.Svg(name).has_value()) << name;
    }
}

} // namespace
} // namespace mk::test
