#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The enumerations that several parts of the game share. Their names are written into picture
// names and labels, so each has a ToString: the value's name, or its decimal number when the
// value has no name (TowerType 10 gives "10").

namespace mk {

enum class ResourceEnum : int { Elixir = 0, Coin = 1, bullet1 = 2, MainHome = 3 };

enum class TowerClass : int { Attack = 0, Defence = 1, Support = 2 };

enum class TowerGrade : int { Normal = 0, Rare = 1, Epic = 2, Legend = 3 };

// Tower numbers 10 and up have no name; they print as their number.
enum class TowerType : int {
    Nomal = 0,
    Ice = 1,
    Poison = 2,
    Bow = 3,
    Guard = 4,
    dagger = 5,
    Bomb = 6,
    Atk = 7,
    Speed = 8,
    Heal = 9
};

enum class EnemyType : int {
    Boss = 0,
    Gray = 1,
    Green = 2,
    Blue = 3,
    Red = 4,
    Purple = 5,
    Yellow = 6,
    Shield = 7,
    Sonic = 8,
    Tank = 9,
    Invisible = 10,
    Barrier = 11,
    Division = 12
};

enum class UIState : int {
    None = 0,
    Elixir = 1,
    Coin = 2,
    Respawn = 3,
    Day = 4,
    UpCost = 5,
    Wave = 6
};

enum class ComponentState : int { None = 0, Label = 1, Sprite = 2, Tween = 3 };

enum class LobbyPopup : int {
    ChapterPop = 0,
    RandomBoxPop = 1,
    TowerStatePop = 2,
    OptionPop = 3,
    LoadingPop = 4
};

enum class IngamePop : int { CommonPop = 0, FailResultPop = 1, ClearResultPop = 2, QuitPop = 3 };

enum class SceneEnum : int { PreLoader = 0, Lobby = 1, Ingame = 2 };

enum class TowerAnimState : int { Idle = 0, Wait = 1, Attack = 2 };

enum class StageState : int { Lock = 0, Open = 1, Clear = 2 };

enum class EffectClip : int { ButtonClick = 0, EnemyHit = 1 };

namespace enum_names {

// The names of an enumeration whose named values run from 0 without gaps, by value.
template <typename E, std::size_t N>
std::string NameOrNumber(E value, const std::array<std::string_view, N>& names) {
    const int v = static_cast<int>(value);
    if (v >= 0 && static_cast<std::size_t>(v) < N) {
        return std::string(names[static_cast<std::size_t>(v)]);
    }
    return std::to_string(v);
}

inline constexpr std::array<std::string_view, 4> kResourceEnum{"Elixir", "Coin", "bullet1",
                                                               "MainHome"};
inline constexpr std::array<std::string_view, 3> kTowerClass{"Attack", "Defence", "Support"};
inline constexpr std::array<std::string_view, 4> kTowerGrade{"Normal", "Rare", "Epic", "Legend"};
inline constexpr std::array<std::string_view, 10> kTowerType{
    "Nomal", "Ice", "Poison", "Bow", "Guard", "dagger", "Bomb", "Atk", "Speed", "Heal"};
inline constexpr std::array<std::string_view, 13> kEnemyType{
    "Boss",   "Gray",  "Green", "Blue",      "Red",     "Purple",  "Yellow",
    "Shield", "Sonic", "Tank",  "Invisible", "Barrier", "Division"};
inline constexpr std::array<std::string_view, 7> kUIState{"None", "Elixir", "Coin", "Respawn",
                                                          "Day",  "UpCost", "Wave"};
inline constexpr std::array<std::string_view, 4> kComponentState{"None", "Label", "Sprite",
                                                                 "Tween"};
inline constexpr std::array<std::string_view, 5> kLobbyPopup{
    "ChapterPop", "RandomBoxPop", "TowerStatePop", "OptionPop", "LoadingPop"};
inline constexpr std::array<std::string_view, 4> kIngamePop{"CommonPop", "FailResultPop",
                                                            "ClearResultPop", "QuitPop"};
inline constexpr std::array<std::string_view, 3> kSceneEnum{"PreLoader", "Lobby", "Ingame"};
inline constexpr std::array<std::string_view, 3> kTowerAnimState{"Idle", "Wait", "Attack"};
inline constexpr std::array<std::string_view, 3> kStageState{"Lock", "Open", "Clear"};
inline constexpr std::array<std::string_view, 2> kEffectClip{"ButtonClick", "EnemyHit"};

} // namespace enum_names

inline std::string ToString(ResourceEnum v) {
    return enum_names::NameOrNumber(v, enum_names::kResourceEnum);
}
inline std::string ToString(TowerClass v) {
    return enum_names::NameOrNumber(v, enum_names::kTowerClass);
}
inline std::string ToString(TowerGrade v) {
    return enum_names::NameOrNumber(v, enum_names::kTowerGrade);
}
inline std::string ToString(TowerType v) {
    return enum_names::NameOrNumber(v, enum_names::kTowerType);
}
inline std::string ToString(EnemyType v) {
    return enum_names::NameOrNumber(v, enum_names::kEnemyType);
}
inline std::string ToString(UIState v) {
    return enum_names::NameOrNumber(v, enum_names::kUIState);
}
inline std::string ToString(ComponentState v) {
    return enum_names::NameOrNumber(v, enum_names::kComponentState);
}
inline std::string ToString(LobbyPopup v) {
    return enum_names::NameOrNumber(v, enum_names::kLobbyPopup);
}
inline std::string ToString(IngamePop v) {
    return enum_names::NameOrNumber(v, enum_names::kIngamePop);
}
inline std::string ToString(SceneEnum v) {
    return enum_names::NameOrNumber(v, enum_names::kSceneEnum);
}
inline std::string ToString(TowerAnimState v) {
    return enum_names::NameOrNumber(v, enum_names::kTowerAnimState);
}
inline std::string ToString(StageState v) {
    return enum_names::NameOrNumber(v, enum_names::kStageState);
}
inline std::string ToString(EffectClip v) {
    return enum_names::NameOrNumber(v, enum_names::kEffectClip);
}

// How many values of TowerClass, TowerGrade and EnemyType have names: the data readers accept
// exactly these values, since the game indexes tables and picture names by them.
inline constexpr int kTowerClassCount = static_cast<int>(enum_names::kTowerClass.size());
inline constexpr int kTowerGradeCount = static_cast<int>(enum_names::kTowerGrade.size());
inline constexpr int kEnemyTypeCount = static_cast<int>(enum_names::kEnemyType.size());

// The value numbered `v` of an enumeration whose `count` named values run from 0, or nothing
// when there is no number or it names none of them. Takes what a strict number reader gives.
template <typename E>
constexpr std::optional<E> NamedEnumValue(std::optional<int> v, int count) {
    if (!v || *v < 0 || *v >= count) {
        return std::nullopt;
    }
    return static_cast<E>(*v);
}

} // namespace mk
