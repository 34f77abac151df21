// The stage wave reader on any text: it never crashes, and every stage it accepts can be
// played to its end: at most kMaxWaves waves, each spawning from 1 to kMaxWaveEnemies
// enemies, every group with health, a speed above 0 and waits within an hour.

#include "FuzzCheck.h"

#include "data/StageWaveReader.h"
#include "platform/core/ShownText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {
using Reader = mk::StageWaveReader;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::StageWaveResult result =
        mk::StageWaveReader::ReadText(text, "StageMode/1/Stage_1", 4);
    if (!result.Ok()) {
        MK_FUZZ_CHECK(result.waves.empty());
        MK_FUZZ_CHECK(result.error.rfind("StageMode/1/Stage_1: ", 0) == 0);
        // Fit for the loading screen and the scene dump: valid UTF-8, no control bytes.
        MK_FUZZ_CHECK(mk::ShownText::Of(result.error, std::numeric_limits<size_t>::max()) ==
                      result.error);
        return 0;
    }
    MK_FUZZ_CHECK(!result.waves.empty());
    for (const mk::WaveDataList& wave : result.waves) {
        MK_FUZZ_CHECK(wave.StageIdx == 4);
        MK_FUZZ_CHECK(!wave.myWaveEnemys.empty());
        long long total = 0;
        for (const mk::EnemyData& group : wave.myWaveEnemys) {
            MK_FUZZ_CHECK(static_cast<int>(group.myType) >= 0 &&
                          static_cast<int>(group.myType) < mk::kEnemyTypeCount);
            MK_FUZZ_CHECK(group.myCount >= 0);
            MK_FUZZ_CHECK(std::isfinite(group.hp) && group.hp > 0);
            MK_FUZZ_CHECK(group.speed > 0 && group.speed <= Reader::kMaxSpeed);
            MK_FUZZ_CHECK(group.startDelay >= 0 && group.startDelay <= Reader::kMaxWaitSeconds);
            MK_FUZZ_CHECK(group.spawnInterval >= 0 &&
                          group.spawnInterval <= Reader::kMaxWaitSeconds);
            total += group.myCount;
        }
        MK_FUZZ_CHECK(total > 0 && total <= Reader::kMaxWaveEnemies);
    }
    MK_FUZZ_CHECK(result.waves.size() <= static_cast<size_t>(Reader::kMaxWaves));
    return 0;
}
