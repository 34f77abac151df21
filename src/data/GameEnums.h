#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The enumerations that several parts of the game share, each written once as a table of its
// names (MK_GAME_ENUM): the values count from 0 in the order given. Their names are written
// into picture names and labels, so each has a ToString: the value's name, or its decimal
// number when the value has no name (TowerType 10 gives "10").

namespace mk {

namespace enum_names {

// The number of names in "A, B, C".
constexpr std::size_t CountNames(std::string_view list) {
    std::size_t count = 1;
    for (const char c : list) {
        count += c == ',' ? 1 : 0;
    }
    return count;
}

constexpr bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "A, B, C" cut into its names. A piece that is not a bare name ("A = 1") stops the build:
// the values come from the order alone.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        for (const char c : name) {
            if (!IsNameChar(c)) {
                throw "an enumeration table lists bare names only; values count from 0";
            }
        }
        names[i] = name;
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    }
    return names;
}

// The names of an enumeration whose named values run from 0 without gaps, by value.
template <typename E, std::size_t N>
std::string NameOrNumber(E value, const std::array<std::string_view, N>& names) {
    const int v = static_cast<int>(value);
    if (v >= 0 && static_cast<std::size_t>(v) < N) {
        return std::string(names[static_cast<std::size_t>(v)]);
    }
    return std::to_string(v);
}

} // namespace enum_names

// One table per enumeration: MK_GAME_ENUM(Name, A, B, C) declares enum class Name with A = 0,
// B = 1, C = 2, its names enum_names::kName {"A", "B", "C"} and ToString(Name).
#define MK_GAME_ENUM(Name, ...)                                                                    \
    enum class Name : int { __VA_ARGS__ };                                                         \
    namespace enum_names {                                                                         \
    inline constexpr std::array<std::string_view, CountNames(#__VA_ARGS__)> k##Name =              \
        SplitNames<CountNames(#__VA_ARGS__)>(#__VA_ARGS__);                                        \
    }                                                                                              \
    inline std::string ToString(Name v) {                                                          \
        return enum_names::NameOrNumber(v, enum_names::k##Name);                                   \
    }

MK_GAME_ENUM(ResourceEnum, Elixir, Coin, bullet1, MainHome)
MK_GAME_ENUM(TowerClass, Attack, Defence, Support)
MK_GAME_ENUM(TowerGrade, Normal, Rare, Epic, Legend)
// Tower numbers 10 and up have no name; they print as their number.
MK_GAME_ENUM(TowerType, Nomal, Ice, Poison, Bow, Guard, dagger, Bomb, Atk, Speed, Heal)
MK_GAME_ENUM(EnemyType, Boss, Gray, Green, Blue, Red, Purple, Yellow, Shield, Sonic, Tank,
             Invisible, Barrier, Division)
MK_GAME_ENUM(UIState, None, Elixir, Coin, Respawn, Day, UpCost, Wave)
MK_GAME_ENUM(ComponentState, None, Label, Sprite, Tween)
MK_GAME_ENUM(LobbyPopup, ChapterPop, RandomBoxPop, TowerStatePop, OptionPop, LoadingPop)
MK_GAME_ENUM(IngamePop, CommonPop, FailResultPop, ClearResultPop, QuitPop)
MK_GAME_ENUM(SceneEnum, PreLoader, Lobby, Ingame)
MK_GAME_ENUM(TowerAnimState, Idle, Wait, Attack)
MK_GAME_ENUM(StageState, Lock, Open, Clear)
// The sound effects; each name is also the name of its clip.
MK_GAME_ENUM(EffectClip, ButtonClick, EnemyHit, TowerPlace, TowerMerge, TowerBreak, CoinGain,
             WaveStart, Victory, Defeat, Refused)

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
