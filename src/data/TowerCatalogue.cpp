/*
 * Turns the catalogue text into a vector in which an entry's position is its tower number. Read
 * either carries a loader's error over or hands the text to ReadText, which walks the lines, skips
 * those without an entry and gives the rest to ReadLine. ReadLine checks one line's fields from
 * left to right and returns an entry or the first fault. ReadText gives up at that fault, so a
 * partly read list does not come out.
 */
#include "data/TowerCatalogue.h"

#include "platform/core/NumberText.h"

#include <array>
#include <optional>

namespace mk {

namespace {

// ReadLine reads fields[0] to fields[3] by position and its error text spells the number out, so a
// change here has to reach both.
constexpr int kFieldCount = 4;

// The value whose name is `name` (letter for letter), or nothing.
template <typename E, std::size_t N>
std::optional<E> ByName(std::string_view name, const std::array<std::string_view, N>& names) {
    // The position found is cast to the enum, so the names must stand in value order from 0: with
    // names in declaration order, "Landmine" is found at index 2 and becomes value 2.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

template <std::size_t N>
std::string NameList(const std::array<std::string_view, N>& names, std::size_t from) {
    // Starting at `from` lets the bullet message leave out index 0, None, which the catalogue
    // writes as "-".
    std::string list;
    for (std::size_t i = from; i < N; ++i)
        list += (list.empty() ? "" : ", ") + std::string(names[i]);
    return list;
}

// The entry a line describes, or what is wrong with it.
Loaded<TowerEntry> ReadLine(std::string_view line, std::string_view where) {
    std::array<std::string_view, kFieldCount> fields;
    int count = 0;
    // The part after the last bar counts as a field too, so "a|b" has two and "a|b|" has three.
    // Counting goes on past the array's end without storing, so a bar inside a description is
    // refused with the true count instead of cutting the text short.
    for (size_t bar = 0; bar != std::string_view::npos;) {
        bar = line.find('|');
        if (count < kFieldCount)
            fields[static_cast<size_t>(count)] = NumberText::Trim(line.substr(0, bar));
        ++count;
        line = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 1);
    }
    if (count != kFieldCount)
        return Loaded<TowerEntry>::Fail(where, std::to_string(count) +
                                                   " fields, 4 are needed: kind | bullet | "
                                                   "title | description");
    TowerEntry entry;
    const std::optional<TowerKind> kind = ByName<TowerKind>(fields[0], enum_names::kTowerKind);
    if (!kind)
        return Loaded<TowerEntry>::Fail(where, "kind \"" + std::string(fields[0]) +
                                                   "\" is none of " +
                                                   NameList(enum_names::kTowerKind, 0));
    entry.kind = *kind;
    // "-" gives None without a lookup; the word "None" would be found in the table as well, and
    // the next test refuses it, which leaves one spelling for no bullet.
    const std::optional<TowerBullet> bullet =
        fields[1] == "-" ? std::optional<TowerBullet>(TowerBullet::None)
                         : ByName<TowerBullet>(fields[1], enum_names::kTowerBullet);
    if (!bullet || (fields[1] != "-" && *bullet == TowerBullet::None))
        return Loaded<TowerEntry>::Fail(where, "bullet \"" + std::string(fields[1]) +
                                                   "\" is none of -, " +
                                                   NameList(enum_names::kTowerBullet, 1));
    entry.bullet = *bullet;
    // Both sides are yes-or-no answers and must agree: Attack with "-" fails, and so does Heal
    // with SlowBullet.
    if ((entry.kind == TowerKind::Attack) != (entry.bullet != TowerBullet::None))
        return Loaded<TowerEntry>::Fail(where, entry.kind == TowerKind::Attack
                                                   ? "an Attack tower needs a bullet"
                                                   : "only an Attack tower fires a bullet");
    if (fields[2].empty() || fields[3].empty())
        return Loaded<TowerEntry>::Fail(where, "the title and the description may not be empty");
    // The fields are views into the caller's text, so the entry takes copies that outlive it.
    entry.title = std::string(fields[2]);
    entry.description = std::string(fields[3]);
    return Loaded<TowerEntry>::Of(std::move(entry));
}

} // namespace

Loaded<std::vector<TowerEntry>> TowerCatalogue::Read(const Loaded<std::string>& text,
                                                     std::string_view resource) {
    if (!text.Ok()) {
        Loaded<std::vector<TowerEntry>> failed;
        failed.error = text.error;
        return failed;
    }
    return ReadText(text.value, resource);
}

Loaded<std::vector<TowerEntry>> TowerCatalogue::ReadText(std::string_view text,
                                                         std::string_view resource) {
    std::vector<TowerEntry> entries;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before anything is skipped, so the number in an error matches the line in the
        // text, comments included.
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber);
        // Measured before trimming, so surrounding spaces count: 400 bytes pass and 401 fail.
        if (raw.size() > kMaxLineLength)
            return Loaded<std::vector<TowerEntry>>::Fail(
                resource, where + ": longer than " + std::to_string(kMaxLineLength) + " bytes");
        // Trimming comes first, so an indented '#' also starts a comment and a line of spaces
        // counts as empty.
        const std::string_view line = NumberText::Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        // Skipped lines add no entry, so the present size is the number this tower will get.
        Loaded<TowerEntry> entry =
            ReadLine(line, "line " + std::to_string(lineNumber) + " (tower " +
                               std::to_string(entries.size()) + ")");
        if (!entry.Ok())
            return Loaded<std::vector<TowerEntry>>::Fail(resource, entry.error);
        entries.push_back(std::move(entry.value));
    }
    // A text of nothing but comments and empty lines is a fault, not an empty catalogue.
    if (entries.empty())
        return Loaded<std::vector<TowerEntry>>::Fail(resource, "no towers");
    return Loaded<std::vector<TowerEntry>>::Of(std::move(entries));
}

} // namespace mk
