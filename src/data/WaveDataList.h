#pragma once

#include "data/EnemyData.h"

#include <vector>

namespace mk {

// One wave of a stage: its groups in text order.
struct WaveDataList {
    int StageIdx = 0; // the stage index it was loaded for
    int waveIdx = 0;  // the wave index given in the text
    std::vector<EnemyData> myWaveEnemys;
};

} // namespace mk
