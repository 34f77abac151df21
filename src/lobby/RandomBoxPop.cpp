#include "lobby/RandomBoxPop.h"

#include "data/DataManager.h"
#include "data/TowerPictures.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace mk {

void RandomBoxPop::ResetTower() {
    for (const Ref<GameObject>& layout : patternObj) {
        if (GameObject* l = layout.Get()) {
            l->SetActive(false);
        }
    }
}

void RandomBoxPop::GetTowerSetting(int num) {
    const DataManager& data = *DataManager::instance;
    ResetTower();
    const TowerData& td = data.towerDataList[num];
    towerShown = num;
    patternNum = data.ReturnTowerPatternNum(td.number);
    if (GameObject* layout = patternObj[patternNum].Get()) {
        layout->SetActive(true);
    }
    if (patternNum == 1) {
        if (Sprite* bottom = bottonIcon.Get()) {
            bottom->SetSpriteName(TowerPictures::Part(
                td.towerClass, data.ReturnTowerBottomName(static_cast<int>(td.towerClass)), 0));
        }
    }
    if (Sprite* icon = towerIcon[patternNum].Get()) {
        icon->SetSpriteName(TowerPictures::Tower(td));
    }
    if (Sprite* frame = towerFrame.Get()) {
        frame->SetSpriteName("Sprite_Frame_" + ToString(td.towerGrade));
    }
    if (Label* text = getText.Get()) {
        text->SetText("X 1");
    }
}

void RandomBoxPop::DumpState(DumpWriter& out) const {
    out.Set("tower", towerShown);
    out.Set("patternNum", patternNum);
    out.Set("getText", getText ? getText->Text() : std::string());
}

} // namespace mk
