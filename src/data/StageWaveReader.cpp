/*
 * Turns a stage's wave text into a list of waves in one forward pass, failing as a whole at the
 * first fault. ReadText carries the current wave index from a head chunk to the groups after it;
 * ReadGroup converts a group's pieces, the group joins the last wave or opens a new one, and
 * CheckGroup judges its values. The enemy limit of a wave is tested as groups arrive, the rule
 * that a wave must spawn something once all are read. Both Read overloads only sort out a missing
 * text before handing over to ReadText.
 */
#include "data/StageWaveReader.h"

#include "data/TextCutter.h"
#include "platform/core/NumberText.h"
#include "platform/core/ShownText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace mk {

namespace {

constexpr std::string_view kPieceSeparators = ":,{}[]";
// Names and values alternate, so values sit at odd places: piece 3 is the last a head needs, and a
// group's eight pairs make 16 pieces.
constexpr std::size_t kHeadPieces = 4;
constexpr std::size_t kGroupPieces = 16;

StageWaveResult Failure(std::string_view resource, std::string_view what) {
    StageWaveResult result;
    result.error = std::string(resource) + ": " + std::string(what);
    return result;
}

// 1-based line of `offset` in `text`; only computed when something is wrong.
std::string LineOf(std::string_view text, std::size_t offset) {
    const auto newlines = std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
    return "line " + std::to_string(newlines + 1);
}

// Reads a group chunk into `group`; on a fault returns what is wrong with it.
std::string ReadGroup(std::string_view chunk, EnemyData& group) {
    // Only the members before the group's closing brace count: a group missing a member
    // would otherwise take the brackets and commas after it as values and load shifted.
    const std::string_view members = chunk.substr(0, chunk.find('}'));
    std::array<std::string_view, kGroupPieces> p{};
    // A chunk without a closing brace is cut whole, since find then gives npos and substr takes
    // everything.
    const std::size_t count = TextCutter::Cut(members, kPieceSeparators, p);
    if (count != kGroupPieces) {
        return "it has " + std::to_string(count) + " pieces, " + std::to_string(kGroupPieces) +
               " are needed (the eight members of a group in order)";
    }
    // Strict because a lenient read turns unreadable text into 0, which is itself a valid enemy
    // type and would hide the fault.
    const auto type = NamedEnumValue<EnemyType>(NumberText::ParseIntStrict(p[3]), kEnemyTypeCount);
    if (!type) {
        return "myType \"" + ShownText::Of(NumberText::Trim(p[3])) +
               "\" is not an enemy type number 0 to " + std::to_string(kEnemyTypeCount - 1);
    }
    group.myPath = NumberText::ParseIntLenient(p[1]);
    group.myType = *type;
    group.hp = NumberText::ParseFloatLenient(p[5]);
    group.speed = NumberText::ParseFloatLenient(p[7]);
    group.size = NumberText::ParseFloatLenient(p[9]);
    group.myCount = NumberText::ParseIntLenient(p[11]);
    group.startDelay = NumberText::ParseFloatLenient(p[13]);
    group.spawnInterval = NumberText::ParseFloatLenient(p[15]);
    return {};
}

std::string Number(float v) {
    return NumberText::FormatGeneral(v);
}

// What is out of range in a group, naming the field; empty when all is in range. Speeds,
// waits and counts outside these would make a battle that never ends or never starts.
std::string CheckGroup(const EnemyData& g) {
    using R = StageWaveReader;
    // NaN makes every ordering comparison false, so hp <= 0 alone would let it through; the finite
    // test must stand beside it.
    if (!std::isfinite(g.hp) || g.hp <= 0) {
        return "hp " + Number(g.hp) + " must be above 0";
    }
    if (!std::isfinite(g.speed) || g.speed <= 0 || g.speed > R::kMaxSpeed) {
        return "speed " + Number(g.speed) + " must be above 0 and at most " + Number(R::kMaxSpeed);
    }
    if (g.myCount < 0 || g.myCount > R::kMaxWaveEnemies) {
        return "myCount " + std::to_string(g.myCount) + " must be from 0 to " +
               std::to_string(R::kMaxWaveEnemies);
    }
    const auto wait = [](std::string_view field, float seconds) -> std::string {
        if (std::isfinite(seconds) && seconds >= 0 && seconds <= R::kMaxWaitSeconds) {
            return {};
        }
        return std::string(field) + " " + Number(seconds) + " must be from 0 to " +
               Number(R::kMaxWaitSeconds) + " seconds";
    };
    // Only the first fault is reported: spawnInterval is looked at once startDelay has passed.
    std::string fault = wait("startDelay", g.startDelay);
    return fault.empty() ? wait("spawnInterval", g.spawnInterval) : fault;
}

// Needs at least one wave, as back() on an empty list is undefined. The first number is the place
// in load order, counted from 1, and may differ from waveIdx.
std::string WaveName(const std::vector<WaveDataList>& waves) {
    return "wave " + std::to_string(waves.size()) + " (waveIdx " +
           std::to_string(waves.back().waveIdx) + ")";
}

// The wave that spawns no enemy at all, if any: such a wave would never end.
std::string CheckEveryWaveSpawns(const std::vector<WaveDataList>& waves) {
    for (std::size_t i = 0; i < waves.size(); ++i) {
        // Counts below 0 were refused earlier, so a total of 0 means every group is empty; groups
        // of 0 and 5 together pass.
        int total = 0;
        for (const EnemyData& group : waves[i].myWaveEnemys) {
            total += group.myCount;
        }
        if (total == 0) {
            return "wave " + std::to_string(i + 1) + " (waveIdx " +
                   std::to_string(waves[i].waveIdx) + ") spawns no enemy";
        }
    }
    return {};
}

} // namespace

// Chapter 0, stage 4 gives "StageMode/1/Stage_5".
std::string StageWaveReader::StagePath(int chapter, int stage) {
    return "StageMode/" + std::to_string(chapter + 1) + "/Stage_" + std::to_string(stage + 1);
}

StageWaveResult StageWaveReader::Read(const std::optional<std::string>& text,
                                      std::string_view resource, int stageIdx) {
    // Only an absent text stops here; an empty one goes on and fails for holding no group.
    if (!text) {
        return Failure(resource, "no such resource");
    }
    return ReadText(*text, resource, stageIdx);
}

StageWaveResult StageWaveReader::Read(const Loaded<std::string>& text, std::string_view resource,
                                      int stageIdx) {
    if (!text.Ok()) {
        StageWaveResult result;
        // The loader's error is copied without the resource prefix that Failure would add.
        result.error = text.error;
        return result;
    }
    return ReadText(text.value, resource, stageIdx);
}

StageWaveResult StageWaveReader::ReadText(std::string_view text, std::string_view resource,
                                          int stageIdx) {
    StageWaveResult result;
    // Groups that come before any head fall under wave index 0.
    int currentWave = 0;
    int heads = 0;
    int groups = 0;
    int waveEnemies = 0; // in the last wave, each group's count within kMaxWaveEnemies
    TextCutter chunks(text, "{");
    std::string_view chunk;
    while (chunks.Next(chunk)) {
        // The head test comes first, so a chunk holding both words counts as a head.
        if (chunk.find("StageIdx") != std::string_view::npos) {
            ++heads;
            std::array<std::string_view, kHeadPieces> p{};
            const std::size_t count = TextCutter::Cut(chunk, kPieceSeparators, p);
            if (count < kHeadPieces) {
                return Failure(resource, LineOf(text, chunks.PieceStart()) + ": wave head " +
                                             std::to_string(heads) + " has " +
                                             std::to_string(count) + " pieces, " +
                                             std::to_string(kHeadPieces) + " are needed");
            }
            currentWave = NumberText::ParseIntLenient(p[3]);
        } else if (chunk.find("myPath") != std::string_view::npos) {
            ++groups;
            EnemyData group;
            const std::string fault = ReadGroup(chunk, group);
            if (!fault.empty()) {
                return Failure(resource, LineOf(text, chunks.PieceStart()) + ": enemy group " +
                                             std::to_string(groups) + ": " + fault);
            }
            const std::string where = LineOf(text, chunks.PieceStart()) + ": ";
            // Only the last wave is compared: groups under indices 1, 2, 1 make three waves, not
            // two.
            if (!result.waves.empty() && result.waves.back().waveIdx == currentWave) {
                result.waves.back().myWaveEnemys.push_back(group);
            } else if (result.waves.size() == static_cast<std::size_t>(kMaxWaves)) {
                // The limit applies only when a new wave would open; wave 100 can still take more
                // groups.
                return Failure(resource,
                               where + "more than " + std::to_string(kMaxWaves) + " waves");
            } else {
                result.waves.push_back(WaveDataList{stageIdx, currentWave, {group}});
                waveEnemies = 0;
            }
            const std::string wave = WaveName(result.waves) + ", enemy group " +
                                     std::to_string(result.waves.back().myWaveEnemys.size());
            // The group is already stored when it is checked, so that WaveName can name its wave.
            // A fault returns a fresh result without waves, so the refused group never reaches the
            // caller.
            const std::string range = CheckGroup(group);
            if (!range.empty()) {
                return Failure(resource, where + wave + ": " + range);
            }
            // CheckGroup has capped this count at 1000 and the sum so far is at most 1000, so the
            // addition cannot overflow.
            waveEnemies += group.myCount;
            if (waveEnemies > kMaxWaveEnemies) {
                return Failure(resource, where + WaveName(result.waves) + " spawns more than " +
                                             std::to_string(kMaxWaveEnemies) + " enemies");
            }
        }
    }
    if (result.waves.empty()) {
        return Failure(resource, "the text holds no enemy group, so the stage has no wave");
    }
    const std::string silent = CheckEveryWaveSpawns(result.waves);
    if (!silent.empty()) {
        return Failure(resource, silent);
    }
    return result;
}

} // namespace mk
