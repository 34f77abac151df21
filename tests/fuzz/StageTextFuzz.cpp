// The stage wave reader on any text: it never crashes, and every wave it accepts spawns
// enemies that an int can count.

#include "FuzzCheck.h"

#include "data/StageWaveReader.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::StageWaveResult result =
        mk::StageWaveReader::ReadText(text, "StageMode/1/Stage_1", 4);
    if (!result.Ok()) {
        MK_FUZZ_CHECK(result.waves.empty());
        MK_FUZZ_CHECK(result.error.rfind("StageMode/1/Stage_1: ", 0) == 0);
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
            total += group.myCount > 0 ? group.myCount : 0;
        }
        MK_FUZZ_CHECK(total > 0 && total <= std::numeric_limits<int>::max());
    }
    return 0;
}
