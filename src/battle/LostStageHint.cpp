#include "battle/LostStageHint.h"

#include "data/DataManager.h"
#include "data/FloatText.h"

namespace mk {

namespace {

// Under the defeat popup's buttons, over the dim; in interface units from the popup's centre.
constexpr float kBelow = -470;

} // namespace

bool LostStageHint::MaybeShow(GameObject& popup) {
    DataManager* data = DataManager::instance;
    if (data == nullptr || data->Prefs().GetInt(kShownKey, 0) == 1) {
        return false;
    }
    data->Prefs().SetInt(kShownKey, 1);
    FloatText::Style style;
    style.color = Color::FromHex("FFD34D");
    style.plate = Color::FromHex("1B1F2EF0");
    style.fontSize = 40;
    style.depth = 900;
    style.seconds = 600; // as long as the popup stands
    style.rise = 0;
    FloatText::Spawn(popup, {0, kBelow}, kText, style);
    return true;
}

} // namespace mk
