#pragma once

// A data object on a headless engine, over a memory store whose writes are counted, with the
// resources in a temporary folder that each test fills with the texts it needs.

#include "data/DataManager.h"
#include "data/SceneDataTables.h"
#include "platform/PrefsTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefsStore.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace mk::test {

// A memory store that counts the writes to each key, to tell "stored again" from "left". It
// can also hold an entry of a kind the game does not know, as a newer or edited store might.
class CountingPrefsStore final : public PrefsStore {
public:
    std::optional<PrefsKind> KindOf(std::string_view key) const override {
        return inner.KindOf(key);
    }
    std::optional<std::string> EntryText(std::string_view key) const override {
        const auto it = unknownKind.find(std::string(key));
        return it != unknownKind.end() ? std::optional<std::string>(it->second)
                                       : PrefsStore::EntryText(key);
    }
    // An entry of no known kind: KindOf gives nothing, EntryText gives `text`.
    void SetUnknownKind(std::string_view key, std::string_view text) {
        inner.DeleteKey(key);
        unknownKind[std::string(key)] = std::string(text);
    }
    int GetInt(std::string_view key, int d = 0) const override { return inner.GetInt(key, d); }
    void SetInt(std::string_view key, int v) override {
        Count(key);
        inner.SetInt(key, v);
    }
    float GetFloat(std::string_view key, float d = 0) const override {
        return inner.GetFloat(key, d);
    }
    void SetFloat(std::string_view key, float v) override {
        Count(key);
        inner.SetFloat(key, v);
    }
    std::string GetString(std::string_view key, std::string_view d = {}) const override {
        return inner.GetString(key, d);
    }
    void SetString(std::string_view key, std::string_view v) override {
        Count(key);
        inner.SetString(key, v);
    }
    void DeleteKey(std::string_view key) override {
        unknownKind.erase(std::string(key));
        inner.DeleteKey(key);
    }
    void DeleteAll() override {
        unknownKind.clear();
        inner.DeleteAll();
    }

    int Writes(std::string_view key) const {
        const auto it = writes.find(std::string(key));
        return it == writes.end() ? 0 : it->second;
    }
    void ResetWrites() { writes.clear(); }

private:
    void Count(std::string_view key) {
        ++writes[std::string(key)];
        unknownKind.erase(std::string(key));
    }
    MemoryPrefsStore inner;
    std::map<std::string, std::string> unknownKind;
    std::map<std::string, int> writes;
};

// "0|1|2|" for a count of equal values and the like, as the store keeps lists.
inline std::string Bars(int count, int value) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(value) + "|";
    }
    return text;
}

// A tower table of `rows` well-formed rows (row k has number k).
inline std::string TowerTable(int rows) {
    std::string text;
    for (int k = 0; k < rows; ++k) {
        text += std::to_string(k) + ",0,4,12,3,1.5,350,1\n";
    }
    return text;
}

// A one-wave stage text with one group of `count` enemies.
inline std::string OneWaveStage(int count = 3) {
    return "{\"myChapterDatas\":[{\"StageIdx\":0,\"waveIdx\":0,\"myWaveEnemys\":[{\"myPath\":0,"
           "\"myType\":1,\"hp\":10.5,\"speed\":140.0,\"size\":1.0,\"myCount\":" +
           std::to_string(count) + ",\"startDelay\":0.5,\"spawnInterval\":1.0}]}]}";
}

class DataTest : public ::testing::Test {
protected:
    DataTest() {
        Log::SetConsole(false);
        Log::ClearRecord();
        engine.GetResources().SetRoot(folder.Path());
        WriteResource("TowerData.csv", TowerTable(12));
        std::filesystem::copy(test::GameResources() / "TowerCatalogue.txt",
                              folder.Path() / "TowerCatalogue.txt");
    }
    ~DataTest() override { Log::SetConsole(true); }

    // Tables shaped like the game's, small where a test needs to reach the end of one.
    static SceneDataTables Tables() {
        SceneDataTables t;
        t.StageCount = {10, 10, 10};
        t.cameraMaxSize = {1000, 1250, 1500};
        t.mapSize = {{12, 8}, {9, 14}, {12, 16}};
        t.needTowerCount = {1, 5, 5, 8}; // levels 0 to 3; 4 is the highest
        t.pattern2_TowerNum = {0, 3, 3};
        t.towerBottomName = {"Stand", "Wall", "Plinth"};
        t.baseTowerData.hp = 30;
        t.baseTowerData.power = 2;
        // A flat 100 coins for every clear, first or repeated, so the tests' sums stay plain.
        t.stageRewards = {{100, 100, 100}, {0, 0, 0}, 100};
        return t;
    }

    void WriteResource(std::string_view relative, std::string_view text) {
        const std::filesystem::path path = folder.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path, text);
    }
    void WriteStage(int chapter, int stage, std::string_view text) {
        WriteResource("StageMode/" + std::to_string(chapter + 1) + "/Stage_" +
                          std::to_string(stage + 1) + ".json",
                      text);
    }

    // Makes the data object (not yet started) with the tables above.
    DataManager& Make() {
        GameObject* object = engine.CreateObject("DataManager");
        dm = object->AddComponent<DataManager>(store);
        dm->ApplySceneData(Tables());
        return *dm;
    }
    // Makes the data object and runs its start-up (the first frame).
    DataManager& StartUp() {
        Make();
        Frame();
        return *dm;
    }
    // Ends the data object (at the end of a frame), so the next Make starts afresh.
    void DropDataObject() {
        engine.Destroy(&dm->Owner());
        Frame();
        dm = nullptr;
    }
    void Frame(float seconds = 1.0f / 60) { engine.RunFrame(seconds); }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            Frame(0.05f);
        }
    }

    std::string Stored(std::string_view key) const { return store.GetString(key); }

    // Declared so that the engine (and the data object with it) goes before the store.
    TempFolder folder;
    CountingPrefsStore store;
    Engine engine;
    DataManager* dm = nullptr;
};

} // namespace mk::test
