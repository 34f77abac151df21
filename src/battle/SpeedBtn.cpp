/*
 * Holds the battle's pace as one of two values and copies it to the game clock and the label. The
 * start applies the stored choice, a tap flips and stores it, and destruction resets only the
 * clock, so the stored choice survives.
 */
#include "battle/SpeedBtn.h"

#include "data/DataManager.h"
#include "data/FloatText.h"
#include "data/ScaleBounce.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Label.h"

namespace mk {

int SpeedBtn::StoredSpeed() {
    const DataManager* dm = DataManager::instance;
    if (!dm)
        return kNormalSpeed;
    // A missing or unexpected value counts as normal: a stored 3 gives 1.
    return dm->Store().GetInt(kGameSpeedKey, kNormalSpeed) == kFastSpeed ? kFastSpeed
                                                                         : kNormalSpeed;
}

std::string SpeedBtn::SpeedText(int speed) {
    return "x" + std::to_string(speed);
}

// Changes the clock and label but stores nothing; saving is left to the tap.
void SpeedBtn::SetSpeed(int speed) {
    gameSpeed = speed == kFastSpeed ? kFastSpeed : kNormalSpeed;
    GetEngine().GetTime().gameSpeed = static_cast<float>(gameSpeed);
    if (Label* label = speedText.Get())
        label->SetText(SpeedText(gameSpeed));
}

void SpeedBtn::OnStart() {
    SetSpeed(StoredSpeed());
    // Only a speed carried over from the store is announced; a tap to x2 shows no note.
    if (gameSpeed == kFastSpeed) {
        ShowFastSpeedNote();
    }
}

void SpeedBtn::ShowFastSpeedNote() {
    // Said once as the battle starts, under the button, so x2 never carries on unnoticed.
    ScaleBounce::Play(Owner(), 1.25f, 0.4f);
    GameObject* parent = Owner().Parent();
    if (parent == nullptr) {
        return;
    }
    const Vector3 at = Owner().LocalPosition();
    FloatText::Style style;
    style.color = Color::FromHex("FFD34D");
    style.plate = Color::FromHex("1B1F2EE6");
    style.fontSize = 40;
    style.depth = 600;
    style.seconds = 2.5f;
    style.rise = -30;
    // The note hangs from the button's parent, so its place is worked out in the parent's space: a
    // button at (500, 300) puts it at (380, 190).
    FloatText::Spawn(*parent, {at.x - 120, at.y - 110}, kFastSpeedNote, style);
}

void SpeedBtn::OnTap() {
    SetSpeed(gameSpeed == kFastSpeed ? kNormalSpeed : kFastSpeed);
    // Stored after SetSpeed, so the value saved is the one in force.
    if (DataManager* dm = DataManager::instance)
        dm->Store().SetInt(kGameSpeedKey, gameSpeed);
}

void SpeedBtn::OnDestroy() {
    // The lobby and the loading waits run at the normal pace.
    GetEngine().GetTime().gameSpeed = static_cast<float>(kNormalSpeed);
}

void SpeedBtn::DumpState(DumpWriter& out) const {
    out.Set("gameSpeed", gameSpeed);
}

} // namespace mk
