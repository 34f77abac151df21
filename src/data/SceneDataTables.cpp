/*
 * Turns the JSON text of the scene tables into a SceneDataTables, or into an error that tells what
 * is wrong and where. Read refuses a missing, too deeply nested or unparsable text first, then
 * lets a TablesReader fetch each table by key with its allowed entry count and value range. The
 * reader does not stop at a fault: it notes the first one, returns empty or default values and
 * goes on, so Read must look at its error before it hands out the tables.
 */
#include "data/SceneDataTables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace mk {

namespace {

using nlohmann::json;

// Reads the tables member by member; the first fault found is kept in `error`.
class TablesReader {
public:
    // Only a reference is kept, so the parsed document must outlive the reader.
    explicit TablesReader(const json& root) : root_(root) {}

    std::string error;

    // Reads a list of integers from `minValue` to 1000000000; one bad entry empties the whole
    // result. The range is tested as long long before the value is taken as int, so a number too
    // large for int is refused instead of being cut down.
    std::vector<int> Ints(const char* key, std::size_t minCount, std::size_t maxCount,
                          int minValue) {
        std::vector<int> out;
        const json* list = List(key, minCount, maxCount);
        if (list == nullptr) {
            return out;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& v = (*list)[i];
            if (!v.is_number_integer() || v.get<long long>() < minValue ||
                v.get<long long>() > 1000000000) {
                Fail(std::string(key) + "[" + std::to_string(i) + "] is " + v.dump() +
                     ", an integer of at least " + std::to_string(minValue) + " is needed");
                return {};
            }
            out.push_back(v.get<int>());
        }
        return out;
    }

    // The list must hold exactly `count` names, since the same number serves as lower and upper
    // limit.
    std::vector<std::string> Names(const char* key, std::size_t count) {
        std::vector<std::string> out;
        const json* list = List(key, count, count);
        if (list == nullptr) {
            return out;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& v = (*list)[i];
            if (!v.is_string() || v.get<std::string>().empty()) {
                Fail(std::string(key) + "[" + std::to_string(i) + "] is " + v.dump() +
                     ", a non-empty name is needed");
                return {};
            }
            out.push_back(v.get<std::string>());
        }
        return out;
    }

    std::vector<MapCells> Cells(const char* key, std::size_t count) {
        std::vector<MapCells> out;
        const json* list = List(key, count, count);
        if (list == nullptr) {
            return out;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& v = (*list)[i];
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            // Both members are read before either is tested. If both are bad, the error names x,
            // as in "mapSize[2].x", because Fail keeps the first message.
            const auto x = PositiveInt(v, "x", where);
            const auto y = PositiveInt(v, "y", where);
            if (!x || !y) {
                return {};
            }
            out.push_back(MapCells{*x, *y});
        }
        return out;
    }

    // Gives a default TowerData on a fault; hp and power are set together, after both have passed
    // the checks.
    TowerData Home(const char* key) {
        TowerData td;
        const auto it = root_.find(key);
        if (it == root_.end() || !it->is_object()) {
            Fail(std::string(key) + " is missing or not an object with \"hp\" and \"power\"");
            return td;
        }
        const auto hp = Number(*it, "hp", key);
        const auto power = Number(*it, "power", key);
        if (!hp || !power) {
            return td;
        }
        if (*hp <= 0.0 || *power < 0.0) {
            Fail(std::string(key) + " needs hp above 0 and power of at least 0");
            return td;
        }
        // A double past the float range has no float value at all.
        constexpr double kFloatMax = std::numeric_limits<float>::max();
        if (*hp > kFloatMax || *power > kFloatMax) {
            Fail(std::string(key) + " needs hp and power of at most " + std::to_string(kFloatMax));
            return td;
        }
        td.hp = static_cast<float>(*hp);
        td.power = static_cast<float>(*power);
        return td;
    }

private:
    const json& root_;

    void Fail(std::string what) {
        // Later faults are dropped, so the message names the first one in the order Read asks for
        // the tables.
        if (error.empty()) {
            error = std::move(what);
        }
    }

    // The list under `key` when it exists and holds `minCount` to `maxCount` entries.
    const json* List(const char* key, std::size_t minCount, std::size_t maxCount) {
        const auto it = root_.find(key);
        if (it == root_.end() || !it->is_array()) {
            Fail(std::string(key) + " is missing or not a list");
            return nullptr;
        }
        if (it->size() < minCount || it->size() > maxCount) {
            const std::string needed = minCount == maxCount
                                           ? std::to_string(minCount)
                                           : "at least " + std::to_string(minCount);
            Fail(std::string(key) + " has " + std::to_string(it->size()) + " entries, " + needed +
                 " needed");
            return nullptr;
        }
        // Points into the parsed document, not to a copy.
        return &*it;
    }

    std::optional<int> PositiveInt(const json& obj, const char* member, const std::string& where) {
        // The object test comes first, so an entry such as 5 or null in place of {"x": 3, "y": 4}
        // ends in the error below and not in an exception.
        const json* v = obj.is_object() && obj.contains(member) ? &obj.at(member) : nullptr;
        if (v == nullptr || !v->is_number_integer() || v->get<long long>() < 1 ||
            v->get<long long>() > 1000000) {
            Fail(where + "." + member + " is missing or not a positive integer");
            return std::nullopt;
        }
        return v->get<int>();
    }

    std::optional<double> Number(const json& obj, const char* member, const char* where) {
        const auto it = obj.find(member);
        // Whole numbers pass as well as fractions: 100 and 100.0 are both accepted.
        if (it == obj.end() || !it->is_number()) {
            Fail(std::string(where) + "." + member + " is missing or not a number");
            return std::nullopt;
        }
        return it->get<double>();
    }
};

// The deepest nesting of lists and objects in a JSON text, counted outside strings. The
// tables need three levels; a text nested thousands deep is refused before the library
// walks it, so a damaged file cannot exhaust the stack.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so \" does not end the string and brackets
                // after it still count as text.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised before the comparison, so {"a": [[1]]} gives 3.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket is ignored at depth 0, where the unsigned count would wrap
            // round; the parser reports such a text later.
            --depth;
        }
    }
    return deepest;
}

SceneDataResult Failure(std::string_view resource, std::string_view what) {
    SceneDataResult result;
    result.error = std::string(resource) + ": " + std::string(what);
    return result;
}

} // namespace

SceneDataResult SceneDataTables::Read(const Loaded<std::string>& text, std::string_view resource) {
    if (!text.Ok()) {
        SceneDataResult result;
        // The loader's message is passed on as it is, without the resource name that Failure puts
        // in front.
        result.error = text.error;
        return result;
    }
    return Read(std::optional<std::string>(text.value), resource);
}

SceneDataResult SceneDataTables::Read(const std::optional<std::string>& text,
                                      std::string_view resource) {
    if (!text) {
        return Failure(resource, "no such resource");
    }
    if (NestingDepth(*text) > SceneDataTables::kMaxNesting) {
        return Failure(resource, "lists and objects are nested more than " +
                                     std::to_string(SceneDataTables::kMaxNesting) + " deep");
    }
    json root;
    try {
        root = json::parse(*text);
    } catch (const json::exception& e) {
        // The library tells the place of the fault only through its exception; a number it
        // cannot hold ("hp": 1e999) comes as an out-of-range error, not a parse error.
        // Without the library's "[json.exception.parse_error.101] " tag, which means nothing
        // to a designer.
        std::string_view what = e.what();
        // The search runs backwards from the first space, so it finds the "] " that closes the tag
        // and not one later in the message. For the tag above, the bracket is at index 31 and 33
        // characters are removed.
        const std::size_t tagEnd = what.rfind("] ", what.find(' '));
        if (!what.empty() && what.front() == '[' && tagEnd != std::string_view::npos) {
            what.remove_prefix(tagEnd + 2);
        }
        return Failure(resource, "not readable JSON: " + std::string(what));
    }
    if (!root.is_object()) {
        return Failure(resource, "the text is not a JSON object");
    }
    // Tables with one entry per chapter must have exactly this length.
    const auto chapters = static_cast<std::size_t>(kChapterCount);
    TablesReader in(root);
    SceneDataResult result;
    SceneDataTables& t = result.tables;
    constexpr std::size_t any = 100000;
    t.StageCount = in.Ints("StageCount", chapters, chapters, 1);
    t.cameraMaxSize = in.Ints("cameraMaxSize", chapters, chapters, 1);
    t.mapSize = in.Cells("mapSize", chapters);
    t.needTowerCount = in.Ints("needTowerCount", 1, any, 1);
    // The list may be empty, but its key must be present.
    t.pattern2_TowerNum = in.Ints("pattern2_TowerNum", 0, any, 0);
    t.towerBottomName = in.Names("towerBottomName", static_cast<std::size_t>(kTowerClassCount));
    t.baseTowerData = in.Home("baseTowerData");
    t.stageRewards.clearReward = in.Ints("clearReward", chapters, chapters, 0);
    t.stageRewards.clearRewardStep = in.Ints("clearRewardStep", chapters, chapters, 0);
    const std::vector<int> replay = in.Ints("replayRewardPercent", 1, 1, 0);
    // The error test must come first: after a fault `replay` can be empty, and front() needs an
    // entry. Without a fault it holds exactly one.
    if (in.error.empty() && replay.front() > 100) {
        return Failure(resource, "replayRewardPercent must be at most 100");
    }
    t.stageRewards.replayRewardPercent = replay.empty() ? 0 : replay.front();
    // Tables filled before a fault are dropped here, so a result without an error has passed all
    // the checks above.
    if (!in.error.empty()) {
        return Failure(resource, in.error);
    }
    return result;
}

} // namespace mk
