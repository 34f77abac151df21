// The random box's reveal: the box shakes, opens, and the tower's card and name pop up; the
// purchase is stored before any of it, and a tap on the panel skips to the end.
#include "lobby/RandomBoxPop.h"
#include "app/SceneDump.h"
#include "lobby/LobbyTestSupport.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace mk::test {
namespace {

class RandomBoxPopTest : public LobbyTest {
protected:
    static constexpr const char* kPanel = "/UI/Popups/RandomBoxPop/Panel";

    RandomBoxPopTest() {
        Tap("/UI/Tabs/ShopTab");
        Seconds(2);
    }
    // The panel as the scene dump shows it.
    nlohmann::json State() const { return SceneDump::Object(*At(kPanel))["state"]; }
    std::string Phase() const { return State()["phase"].get<std::string>(); }
    void BuyABox() {
        SetCoins(200);
        Tap(std::string(kShop) + "/BoxPanel/RandomBoxBtn");
    }
    // The stored piece counts, as the store holds them now.
    std::string StoredCounts() const { return writeLog->GetString("TowerCountList"); }
    static std::string Joined(const std::vector<int>& list) {
        std::string out;
        for (const int v : list) {
            out += std::to_string(v) + "|";
        }
        return out;
    }
    // How often the box's opening chime has played.
    int Chimes() {
        int n = 0;
        for (const auto& call : static_cast<RecordingAudioBackend&>(engine.Audio()).Calls())
            n += call.clip == ToString(EffectClip::TowerMerge) ? 1 : 0;
        return n;
    }
    float Alpha(const std::string& path) const { return At(path)->GetComponent<Widget>()->alpha; }
};

TEST_F(RandomBoxPopTest, ThePieceIsStoredAtThePurchaseAndTheRevealRunsShakeOpenShowDone) {
    std::vector<int> counts = Data().towerCountList;
    BuyABox();
    const int tower = State()["tower"].get<int>();
    ASSERT_GE(tower, 0);
    ++counts[static_cast<size_t>(tower)];
    // Before the box has even opened, the price and the piece are in the store: a quit now
    // keeps what was bought.
    EXPECT_EQ(Phase(), "Shake");
    EXPECT_EQ(writeLog->GetFloat("Coin"), 0);
    EXPECT_NE(StoredCounts().find(Joined(counts)), std::string::npos)
        << "stored " << StoredCounts() << ", bought a piece of tower " << tower;
    EXPECT_EQ(Alpha(std::string(kPanel) + "/Card"), 0) << "the card waits for the box to open";
    EXPECT_EQ(Chimes(), 0);

    // Every phase in order, within the reveal's time.
    std::vector<std::string> phases{Phase()};
    const float whole =
        RandomBoxPop::kShakeSeconds + RandomBoxPop::kOpenSeconds + RandomBoxPop::kShowSeconds;
    for (int frame = 0; frame < static_cast<int>((whole + 0.2f) * 60); ++frame) {
        Frames(1);
        if (Phase() != phases.back()) {
            phases.push_back(Phase());
        }
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"Shake", "Open", "Show", "Done"}));
    EXPECT_EQ(Chimes(), 1) << "once, as the box bursts open";
    // The tower's card and its name, the pieces got.
    const std::string name = Data().towerCatalogue[static_cast<size_t>(tower)].title;
    EXPECT_EQ(State()["name"], name);
    EXPECT_EQ(Text(std::string(kPanel) + "/Name"), name);
    EXPECT_EQ(State()["getText"], "X 1");
    EXPECT_EQ(Text(std::string(kPanel) + "/Title"), "YOU GOT");
    EXPECT_EQ(Alpha(std::string(kPanel) + "/Card"), 1);
    EXPECT_EQ(Alpha(std::string(kPanel) + "/Box"), 0);
    EXPECT_EQ(Pops().openPopNum, static_cast<int>(LobbyPopup::RandomBoxPop));
}

TEST_F(RandomBoxPopTest, ATapOnThePanelSkipsToTheEndAndClosingMidRevealKeepsThePurchase) {
    BuyABox();
    Seconds(0.2f);
    ASSERT_EQ(Phase(), "Shake");
    // The title has no collider of its own: the tap lands on the panel.
    Tap(std::string(kPanel) + "/Title");
    EXPECT_EQ(Phase(), "Done");
    EXPECT_EQ(Chimes(), 1) << "a skipped box still opens with its chime";
    EXPECT_EQ(Alpha(std::string(kPanel) + "/Card"), 1);
    EXPECT_EQ(Alpha(std::string(kPanel) + "/Name"), 1);
    EXPECT_EQ(At(std::string(kPanel) + "/Card")->LocalScale().x, 1);
    EXPECT_TRUE(Active("/UI/Popups/RandomBoxPop")) << "a skip does not close the popup";

    Tap(std::string(kPanel) + "/CloseBtn");
    Seconds(0.5f);

    // A second box closed while it still shakes: closed as ever, the piece kept.
    std::vector<int> counts = Data().towerCountList;
    BuyABox();
    const int tower = State()["tower"].get<int>();
    ++counts[static_cast<size_t>(tower)];
    ASSERT_EQ(Phase(), "Shake");
    Tap(std::string(kPanel) + "/CloseBtn");
    Seconds(0.5f);
    EXPECT_FALSE(Active("/UI/Popups/RandomBoxPop"));
    EXPECT_NE(StoredCounts().find(Joined(counts)), std::string::npos) << StoredCounts();
}

} // namespace
} // namespace mk::test
