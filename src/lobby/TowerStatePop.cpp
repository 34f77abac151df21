/*
 * Shows one tower's details and handles its upgrade. SetTowerData fills what the tower alone
 * decides, keeps a copy of its data and ends with SetTowerState, which renews the level, the
 * pieces and the upgrade button. The upgrade and use buttons work on the number in that copy, so
 * SetTowerData has to come first. An upgrade goes through the lobby, and the popup then reads the
 * level and pieces back from the data manager.
 */
#include "lobby/TowerStatePop.h"

#include "data/DataManager.h"
#include "data/RefusedTap.h"
#include "data/ScaleBounce.h"
#include "data/ShownNumber.h"
#include "data/SoundManager.h"
#include "data/TowerPictures.h"
#include "data/TowerStats.h"
#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace mk {

namespace {

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) {
        l->SetText(text);
    }
}

void SetPicture(const Ref<Sprite>& sprite, const std::string& name) {
    if (Sprite* s = sprite.Get()) {
        s->SetSpriteName(name);
    }
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper takes no negative value but EOF, and a plain char can be negative, so the byte
        // passes through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string TextOf(const Ref<Label>& label) {
    return label ? label->Text() : std::string();
}

} // namespace

void TowerStatePop::ResetTowerState() {
    for (const Ref<GameObject>& layout : patternObj) {
        if (GameObject* l = layout.Get()) {
            l->SetActive(false);
        }
    }
}

void TowerStatePop::SetTowerData(const TowerData& td, bool set) {
    const DataManager& data = *DataManager::instance;
    // Both layouts go off first, or the layout of a tower shown earlier with the other pattern
    // would stay on beside this one.
    ResetTowerState();
    myTowerData = td;
    // Indexes the two-entry arrays below, so it has to be 0 or 1. Pattern 1 is the one with a
    // separate bottom picture.
    patternNum = data.ReturnTowerPatternNum(td.number);
    if (GameObject* layout = patternObj[patternNum].Get()) {
        layout->SetActive(true);
    }
    SetPicture(towerFrame, "Sprite_Frame_" + ToString(td.towerGrade));
    SetText(towerGradeText, ToString(td.towerGrade));
    SetText(towerCostText, std::to_string(td.cost));
    // The tower's name as its board panel and the box show it, in capitals ("SHOOTER"), not
    // the table's type word ("Nomal", or only a number for the last towers).
    const auto at = static_cast<size_t>(td.number);
    // A number below 0 became a huge index in the cast, so it too falls back to the type word.
    SetText(towerTypeText, Upper(at < data.towerCatalogue.size() ? data.towerCatalogue[at].title
                                                                 : ToString(td.towerType)));
    SetPicture(towerIcon[patternNum], TowerPictures::Tower(td));
    if (patternNum == 1) {
        SetPicture(bottomIcon, TowerPictures::Part(
                                   td.towerClass,
                                   data.ReturnTowerBottomName(static_cast<int>(td.towerClass)), 0));
    }
    // Rounded to the nearest whole width, halves to even (the default rounding mode).
    const float w = std::nearbyint(static_cast<float>(td.range) / rangePer);
    // The third sprite is 5 wider than the other two: a range of 30 gives widths of 8, 8 and 13.
    for (int i = 0; i < 3; ++i) {
        if (Sprite* range = rangeSprite[i].Get()) {
            range->SetWidth(i < 2 ? w : w + 5);
        }
    }
    if (Sprite* track = rangeTrack.Get()) {
        // The track gets the same rounding and the same extra 5 as the third range sprite, so for
        // the tower with the longest range the two are equally wide.
        int longest = 0;
        for (const TowerData& row : data.towerDataList) {
            longest = std::max(longest, row.range);
        }
        track->SetWidth(std::nearbyint(static_cast<float>(longest) / rangePer) + 5);
    }
    if (Button* use = useBtn.Get()) {
        use->SetIsEnabled(!set);
    }
    // The scene may hold fewer descriptions than there are towers. A tower past their end gets an
    // empty text, which also clears the previous tower's.
    SetText(towerExText, td.number >= 0 && td.number < static_cast<int>(towerEx.size())
                             ? towerEx[td.number]
                             : std::string());
    SetTowerState();
}

void TowerStatePop::SetTowerState() {
    const DataManager& data = *DataManager::instance;
    const int num = myTowerData.number;
    // The number has to be a valid index of the level and piece lists.
    const int level = data.towerLevelList[num];
    // As the tower is when placed at the battle's first merge level.
    const TowerStats stats = TowerStats::At(myTowerData, level, 0);
    SetText(towerLevelText, "LV." + std::to_string(level));
    SetText(towerHpText, ShownNumber::Of(stats.maxHp));
    SetText(towerAtkText, ShownNumber::Of(stats.power));
    // Seconds between actions, to a tenth.
    const float v = myTowerData.speed == 0 ? 0.0f : std::nearbyint(10.0f / stats.speed) / 10.0f;
    // A speed of 3 gives 10 / 3 = 3.33, rounded to 3, so v is 0.3. A table speed of 0 skips the
    // division and gives 0.
    SetText(towerSpeedText, ShownNumber::Of(v) + " s");
    const int c = data.towerCountList[num];
    SetText(towerPieceText, "PIECE : " + std::to_string(c));
    // The highest level has no next need: it says so, and no piece can be spent.
    const bool max = data.IsTowerMaxLevel(num);
    // At the highest level this value goes unused, since both the text and the button test max
    // first. Below it, 3 pieces of 10 read "3 / 10" and leave the button off.
    const int n = data.ReturnNeedTowerCount(num);
    SetText(upgradePieceText,
            max ? std::string(kMaxText) : std::to_string(c) + " / " + std::to_string(n));
    if (Button* upgrade = upgradeBtn.Get()) {
        upgrade->SetIsEnabled(!max && c >= n);
    }
}

std::string TowerStatePop::MissingPiecesText() const {
    const DataManager* data = DataManager::instance;
    if (data == nullptr) {
        return {};
    }
    const int num = myTowerData.number;
    if (data->IsTowerMaxLevel(num)) {
        return "Highest level";
    }
    // With 10 needed, 9 held gives "Need 1 more piece" and 7 held "Need 3 more pieces". With
    // enough held the text is empty, as there is nothing to explain.
    const int missing = data->ReturnNeedTowerCount(num) - data->towerCountList[num];
    if (missing <= 0) {
        return {};
    }
    return "Need " + std::to_string(missing) + (missing == 1 ? " more piece" : " more pieces");
}

void TowerStatePop::OnStart() {
    if (Button* upgrade = upgradeBtn.Get()) {
        // The callback may outlive the popup, so it holds a Ref and tests it at each tap. The text
        // is also made at the tap, so it fits the tower shown then.
        Ref<TowerStatePop> self(this);
        RefusedTap::Attach(*upgrade, [self] {
            const TowerStatePop* pop = self.Get();
            return pop != nullptr ? pop->MissingPiecesText() : std::string();
        });
    }
}

void TowerStatePop::ClickUpgradeButton() {
    const DataManager* data = DataManager::instance;
    const int num = myTowerData.number;
    // Kept for the comparison below: a higher level afterwards is the only sign used here that the
    // upgrade went through.
    const int before = data != nullptr ? data->towerLevelList[num] : 0;
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->UpgradeTower(num);
    }
    // Runs after a refused upgrade too; only the bounce and the sound depend on a level gained.
    SetTowerState();
    // A level gained shows: the level and the tower pop, with the merge's chime.
    if (data != nullptr && data->towerLevelList[num] > before) {
        if (Label* level = towerLevelText.Get()) {
            ScaleBounce::Play(level->Owner(), 1.5f, 0.4f);
        }
        if (Sprite* frame = towerFrame.Get()) {
            ScaleBounce::Play(frame->Owner(), 1.12f, 0.35f);
        }
        SoundManager::Play(EffectClip::TowerMerge);
    }
}

void TowerStatePop::ClickUseButton() {
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->SetDeckChange(myTowerData.number);
    }
}

void TowerStatePop::DumpState(DumpWriter& out) const {
    out.Set("number", myTowerData.number);
    out.Set("patternNum", patternNum);
    out.Set("towerLevelText", TextOf(towerLevelText));
    out.Set("towerGradeText", TextOf(towerGradeText));
    out.Set("towerCostText", TextOf(towerCostText));
    out.Set("towerHpText", TextOf(towerHpText));
    out.Set("towerAtkText", TextOf(towerAtkText));
    out.Set("towerSpeedText", TextOf(towerSpeedText));
    out.Set("towerPieceText", TextOf(towerPieceText));
    out.Set("upgradePieceText", TextOf(upgradePieceText));
    out.Set("towerTypeText", TextOf(towerTypeText));
    out.Set("upgradeBtn", upgradeBtn && upgradeBtn->IsEnabled());
    out.Set("useBtn", useBtn && useBtn->IsEnabled());
}

} // namespace mk
