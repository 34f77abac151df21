#pragma once

#include "data/WaveDataList.h"
#include "platform/core/Loaded.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// What reading a stage wave text gives: its waves, or an error (naming the resource and the
// fault) and no waves at all.
struct StageWaveResult : LoadStatus {
    std::vector<WaveDataList> waves; // in load order; empty when error is set
};

// Reads the wave text of a stage by position, without parsing it as JSON. The text is cut at
// every "{" into chunks. A chunk holding "StageIdx" is a wave head: cut at any of ":,{}[]",
// its piece 3 (a lenient integer, 0 when it does not read) becomes the current wave index.
// Otherwise a chunk holding "myPath" is an enemy group: cut the same way, its odd pieces 1 to
// 15 are the eight members of EnemyData in declaration order (myType strict, the rest
// lenient). Other chunks are skipped. Consecutive groups under an equal wave index form one
// wave; a group under another index than the last wave's starts a new one.
//
// Faults that fail the whole read: no resource, a wave head of fewer than 4 pieces, a group
// whose members before its closing brace are not exactly 16 pieces (a missing or extra member
// would shift every value after it), a myType that is not an enemy type number (0 to 12), a
// text without any group, a wave whose groups spawn no enemy in all (it could never end), and
// values out of range, named by wave, group and field: hp not above 0, speed not above 0 or
// over kMaxSpeed, a count below 0, a wait (startDelay, spawnInterval) outside 0 to
// kMaxWaitSeconds, a wave of more than kMaxWaveEnemies enemies, more than kMaxWaves waves.
// Non-finite numbers are out of every range.
class StageWaveReader {
public:
    // Far above the game's stages (at most 10 waves of 50 enemies, speeds to about 200 world
    // units a second, waits under 2 seconds), far below a battle that would never end.
    static constexpr int kMaxWaves = 100;
    static constexpr int kMaxWaveEnemies = 1000;
    static constexpr float kMaxSpeed = 100000;
    static constexpr float kMaxWaitSeconds = 3600;

    // "StageMode/{chapter + 1}/Stage_{stage + 1}", both indices counted from 0.
    static std::string StagePath(int chapter, int stage);

    // `text` is what the resource loader gave for `resource`: nothing means there is no such
    // resource. Every wave gets StageIdx := `stageIdx`.
    static StageWaveResult Read(const std::optional<std::string>& text, std::string_view resource,
                                int stageIdx);
    // As Read, with the loader's own error (a refused or missing text) passed on as it is.
    static StageWaveResult Read(const Loaded<std::string>& text, std::string_view resource,
                                int stageIdx);
    static StageWaveResult ReadText(std::string_view text, std::string_view resource, int stageIdx);
};

} // namespace mk
