#include "battle/SpeedBtn.h"

#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Label.h"

namespace mk {

int SpeedBtn::StoredSpeed() {
    const DataManager* dm = DataManager::instance;
    if (!dm)
        return kNormalSpeed;
    return dm->Store().GetInt(kGameSpeedKey, kNormalSpeed) == kFastSpeed ? kFastSpeed
                                                                         : kNormalSpeed;
}

std::string SpeedBtn::SpeedText(int speed) {
    return "x" + std::to_string(speed);
}

void SpeedBtn::SetSpeed(int speed) {
    gameSpeed = speed == kFastSpeed ? kFastSpeed : kNormalSpeed;
    GetEngine().GetTime().gameSpeed = static_cast<float>(gameSpeed);
    if (Label* label = speedText.Get())
        label->SetText(SpeedText(gameSpeed));
}

void SpeedBtn::OnStart() {
    SetSpeed(StoredSpeed());
}

void SpeedBtn::OnTap() {
    SetSpeed(gameSpeed == kFastSpeed ? kNormalSpeed : kFastSpeed);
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
