#include "data/TowerTableReader.h"

#include "data/TextCutter.h"
#include "platform/core/NumberText.h"
#include "platform/core/ShownText.h"

#include <array>
#include <cstddef>

namespace mk {

namespace {

constexpr std::size_t kFieldCount = 8;

// The field as the error shows it: whole letters, anything else escaped (ShownText).
std::string Quoted(std::string_view field) {
    // Built by appending: g++ 12 warns falsely (-Wrestrict) on "\"" + std::string + "\"".
    std::string quoted = "\"";
    quoted += ShownText::Of(NumberText::Trim(field));
    quoted += '"';
    return quoted;
}

// Reads one row into `td`; on a fault returns what is wrong with it.
std::string ReadRow(std::string_view row, TowerData& td) {
    std::array<std::string_view, kFieldCount> f{};
    const std::size_t count = TextCutter::Cut(row, ",", f);
    if (count < kFieldCount) {
        if (NumberText::Trim(row).empty())
            return "the row is empty";
        return "it has " + std::to_string(count) + " columns, at least " +
               std::to_string(kFieldCount) + " are needed";
    }
    const auto towerClass =
        NamedEnumValue<TowerClass>(NumberText::ParseIntStrict(f[1]), kTowerClassCount);
    if (!towerClass) {
        return "column 2 (towerClass) " + Quoted(f[1]) + " is not a class number 0 to " +
               std::to_string(kTowerClassCount - 1);
    }
    const auto towerGrade =
        NamedEnumValue<TowerGrade>(NumberText::ParseIntStrict(f[7]), kTowerGradeCount);
    if (!towerGrade) {
        return "column 8 (towerGrade) " + Quoted(f[7]) + " is not a grade number 0 to " +
               std::to_string(kTowerGradeCount - 1);
    }
    td.number = NumberText::ParseIntLenient(f[0]);
    td.towerClass = *towerClass;
    td.cost = NumberText::ParseIntLenient(f[2]);
    td.hp = NumberText::ParseFloatLenient(f[3]);
    td.power = NumberText::ParseFloatLenient(f[4]);
    td.speed = NumberText::ParseFloatLenient(f[5]);
    td.range = NumberText::ParseIntLenient(f[6]);
    td.towerType = static_cast<TowerType>(td.number);
    td.towerGrade = *towerGrade;
    return {};
}

TowerTableResult Failure(std::string_view resource, std::string_view what) {
    TowerTableResult result;
    result.error = std::string(resource) + ": " + std::string(what);
    return result;
}

} // namespace

TowerTableResult TowerTableReader::Read(const std::optional<std::string>& text,
                                        std::string_view resource) {
    if (!text)
        return Failure(resource, "no such resource");
    return ReadText(*text, resource);
}

TowerTableResult TowerTableReader::Read(const Loaded<std::string>& text,
                                        std::string_view resource) {
    if (!text.Ok()) {
        TowerTableResult result;
        result.error = text.error;
        return result;
    }
    return ReadText(text.value, resource);
}

TowerTableResult TowerTableReader::ReadText(std::string_view text, std::string_view resource) {
    TowerTableResult result;
    TextCutter rows(text, "\n");
    std::string_view row;
    int line = 0;
    while (rows.Next(row)) {
        ++line;
        // The empty piece after a final line feed is not a row.
        if (rows.Done() && NumberText::Trim(row).empty())
            break;
        // Tower numbers count from 0 and lines from 1: line k + 1 holds tower k.
        const int tower = line - 1;
        TowerData td;
        std::string fault = ReadRow(row, td);
        if (fault.empty() && td.number != tower) {
            fault = "column 1 (number) " + Quoted(row.substr(0, row.find(',')));
            fault += " reads as " + std::to_string(td.number) + ", but the row of tower ";
            fault += std::to_string(tower) + " must hold number " + std::to_string(tower);
        }
        if (!fault.empty()) {
            // Designers look rows up by line; the tower number says which tower is broken.
            return Failure(resource, "row " + std::to_string(line) + ": " + fault + " (line " +
                                         std::to_string(line) + ", tower number " +
                                         std::to_string(tower) + ")");
        }
        result.rows.push_back(td);
    }
    if (result.rows.empty())
        return Failure(resource, "the table has no rows");
    return result;
}

} // namespace mk
