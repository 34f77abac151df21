#include "battle/DamageNumber.h"

#include "data/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"

#include <cmath>

namespace mk {

namespace {

// Above the enemy's body, in board units; over every board picture, under the interface.
constexpr float kAbove = 70;
constexpr int kDepth = 90;

std::string DamageText(float damage) {
    // Whole numbers for people; a fraction only below 10 (a slowed or weak hit).
    const float shown = damage >= 10 ? std::round(damage) : std::round(damage * 10) / 10;
    return NumberText::FormatGeneral(shown);
}

} // namespace

void DamageNumber::Show(GameObject& enemy, float damage) {
    if (damage <= 0)
        return;
    DamageNumber* number = enemy.GetComponent<DamageNumber>();
    if (number == nullptr)
        number = enemy.AddComponent<DamageNumber>();
    number->Add(damage);
}

void DamageNumber::Add(float damage) {
    FloatText* text = current.Get();
    if (text != nullptr && text->Age() < kMergeSeconds) {
        total += damage;
        text->Restart(DamageText(total));
        return;
    }
    total = damage;
    GameObject* board = Owner().Parent();
    if (board == nullptr)
        return;
    const Vector3 at = Owner().LocalPosition();
    FloatText::Style style;
    style.color = Color::FromHex("FFE066");
    // On a dark see-through plate: bare pale gold hardly shows on the sand and the slots.
    style.plate = Color::FromHex("1B1F2EB0");
    style.fontSize = 40;
    style.depth = kDepth;
    style.seconds = 0.8f;
    style.rise = 70;
    style.clock = FloatText::Clock::Game;
    current = FloatText::Spawn(*board, {at.x, at.y + kAbove}, DamageText(total), style);
}

void DamageNumber::OnDisable() {
    // An enemy back in its pool starts afresh; its last number finishes on its own.
    current = Ref<FloatText>();
    total = 0;
}

} // namespace mk
