#pragma once

#include "data/StageRewards.h"
#include "data/TowerData.h"
#include "platform/core/Loaded.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// A board size in grid cells: x is the width, y the height.
struct MapCells {
    int x = 0;
    int y = 0;
};

struct SceneDataResult;

// The per-chapter and per-level tables the data object is set up with, kept in a readable
// resource ("SceneData") so designers can tune them without touching code.
struct SceneDataTables {
    static constexpr std::string_view kResourcePath = "SceneData";
    // The progress store keeps exactly three chapters.
    static constexpr int kChapterCount = 3;
    // Lists and objects nested deeper than this are refused before parsing.
    static constexpr std::size_t kMaxNesting = 32;

    std::vector<int> StageCount;              // stages of each chapter
    std::vector<int> cameraMaxSize;           // largest board camera size of each chapter
    std::vector<MapCells> mapSize;            // board size of each chapter in cells
    std::vector<int> needTowerCount;          // pieces needed to upgrade, by current level
    std::vector<int> pattern2_TowerNum;       // towers drawn as a top and a bottom picture
    std::vector<std::string> towerBottomName; // bottom picture name part, by TowerClass value
    TowerData baseTowerData;                  // the home tower; only hp and power are used
    StageRewards::Table stageRewards;         // coins for a clear, by chapter and stage

    // Reads the JSON text of the tables. Every table must be present with the right kind of
    // values: StageCount, cameraMaxSize and mapSize one entry per chapter (three), each count
    // and size positive; needTowerCount at least one entry, all positive; pattern2_TowerNum
    // tower numbers of at least 0 (maybe none); towerBottomName one non-empty name per
    // TowerClass value; baseTowerData an object with a positive "hp" and a "power" of at least
    // 0; clearReward and clearRewardStep one entry per chapter, each at least 0;
    // replayRewardPercent one entry from 0 to 100. Members not named here are ignored. `text` is
    // what the resource loader gave: nothing means there is no such resource.
    static SceneDataResult Read(const std::optional<std::string>& text,
                                std::string_view resource = kResourcePath);
    // As Read, with the loader's own error (a refused or missing text) passed on as it is.
    static SceneDataResult Read(const Loaded<std::string>& text,
                                std::string_view resource = kResourcePath);
};

// What reading the tables gives: the tables, or an error naming the resource and the fault.
struct SceneDataResult : LoadStatus {
    SceneDataTables tables;
};

} // namespace mk
