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
    if (data == nullptr)
        return false;
    const bool firstDay = data->PlayingChapter() == 0 && data->PlayingStage() == 0;
    const std::string_view key = firstDay ? kFirstDayShownKey : kShownKey;
    if (!data->FirstShowing(key))
        return false;
    FloatText::Style style;
    style.color = Color::FromHex("FFD34D");
    style.plate = Color::FromHex("1B1F2EF0");
    style.fontSize = 40;
    style.depth = 900;
    style.seconds = 600; // as long as the popup stands
    style.rise = 0;
    FloatText::Spawn(popup, {0, kBelow}, firstDay ? kFirstDayText : kText, style);
    return true;
}

} // namespace mk
