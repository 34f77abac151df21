// The shared enumerations: each value keeps its number and its name, since both are written
// into stored data, picture names and labels.
#include "data/GameEnums.h"

#include <gtest/gtest.h>

#include <string>

namespace mk {
namespace {

TEST(GameEnums, ValuesAndNamesAsTheGameKnowsThem) {
    // The first two fields come from the enumerator itself, through ToString and the cast, and the
    // last two are literals, so a changed spelling or number breaks its row.
    struct Case {
        std::string name;
        int value;
        const char* expectedName;
        int expectedValue;
    };
    const Case cases[] = {
        {ToString(ResourceEnum::MainHome), static_cast<int>(ResourceEnum::MainHome), "MainHome", 3},
        {ToString(TowerClass::Support), static_cast<int>(TowerClass::Support), "Support", 2},
        {ToString(TowerGrade::Legend), static_cast<int>(TowerGrade::Legend), "Legend", 3},
        {ToString(TowerType::dagger), static_cast<int>(TowerType::dagger), "dagger", 5},
        {ToString(TowerType::Heal), static_cast<int>(TowerType::Heal), "Heal", 9},
        {ToString(EnemyType::Invisible), static_cast<int>(EnemyType::Invisible), "Invisible", 10},
        {ToString(EnemyType::Division), static_cast<int>(EnemyType::Division), "Division", 12},
        {ToString(UIState::Wave), static_cast<int>(UIState::Wave), "Wave", 6},
        {ToString(ComponentState::Tween), static_cast<int>(ComponentState::Tween), "Tween", 3},
        {ToString(LobbyPopup::LoadingPop), static_cast<int>(LobbyPopup::LoadingPop), "LoadingPop",
         4},
        {ToString(IngamePop::QuitPop), static_cast<int>(IngamePop::QuitPop), "QuitPop", 3},
        {ToString(SceneEnum::Ingame), static_cast<int>(SceneEnum::Ingame), "Ingame", 2},
        {ToString(TowerAnimState::Attack), static_cast<int>(TowerAnimState::Attack), "Attack", 2},
        {ToString(StageState::Clear), static_cast<int>(StageState::Clear), "Clear", 2},
        {ToString(EffectClip::EnemyHit), static_cast<int>(EffectClip::EnemyHit), "EnemyHit", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, c.expectedName);
        // The name goes into the message because two bare numbers would not tell which row failed.
        EXPECT_EQ(c.value, c.expectedValue) << c.expectedName;
    }
    // Each count is one more than a number checked above: Support is 2 of 3, Legend 3 of 4,
    // Division 12 of 13. An enumerator added at the end must raise its count too.
    EXPECT_EQ(kTowerClassCount, 3);
    EXPECT_EQ(kTowerGradeCount, 4);
    EXPECT_EQ(kEnemyTypeCount, 13);
}

TEST(GameEnums, ValuesWithoutANamePrintAsTheirNumber) {
    // The casts make values that have no enumerator; -1 covers the low side, where a lookup by
    // index would read before the first name.
    EXPECT_EQ(ToString(static_cast<TowerType>(10)), "10");
    EXPECT_EQ(ToString(static_cast<EnemyType>(-1)), "-1");
    EXPECT_EQ(ToString(static_cast<StageState>(3)), "3");
    // The second argument is the number of values, so 0 to 2 are accepted here: 2 gives Clear, 3
    // equals the count and gives nothing, and an absent number stays absent.
    EXPECT_EQ(NamedEnumValue<StageState>(2, 3), StageState::Clear);
    EXPECT_EQ(NamedEnumValue<StageState>(3, 3), std::nullopt);
    EXPECT_EQ(NamedEnumValue<StageState>(std::nullopt, 3), std::nullopt);
}

} // namespace
} // namespace mk
