#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mk {

class ChapterPop;
class RandomBoxPop;
class ScrollView;
class ShopPop;
class TowerDeck;
class TowerStatePop;
struct TowerData;

// The lobby's views, reached by the controller through these forwarders, and the bottom tabs.
class LobbyManager : public Component {
public:
    // The lobby's pages sit this far apart along x in the centre scroll view.
    static constexpr float kPageSpacing = 1500;
    // The spring strength of a tab's scroll.
    static constexpr float kTabSpring = 8;
    // The tab of the deck and collection page.
    static constexpr int kDeckTab = -1;

    // Scene data.
    Ref<ScrollView> centerScroll;
    Ref<ChapterPop> chapterPop;
    Ref<RandomBoxPop> randomBox;
    Ref<TowerStatePop> statePop;
    Ref<TowerDeck> towerDeck;
    Ref<ShopPop> shopPop;

    // Brings page `num` into view; every tab ends a pending deck change, the deck tab also
    // scrolls the collection back to its start.
    void ClickBottomTap(int num);
    void OpenRandomBox(int num);
    void CheckButtons();
    void OpenTowerState(const TowerData& td, bool set);
    void BaseTowerUpgrade();
    void ChapterChange(int num);
    void SetDeckChage(int num);
    void UpgradeTower(int num);

    // The tab last chosen (the page on show); the stages page until a tab is tapped.
    int ShownTab() const { return shownTab; }
    void DumpState(DumpWriter& out) const override;

private:
    int shownTab = 0;
};

} // namespace mk
