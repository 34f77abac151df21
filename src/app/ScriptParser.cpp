/*
 * Turns the text of a script into commands and errors, each with its line number counted from 1.
 * Parse cuts the text into lines, ScriptLine splits each into words, and ReadCommand finds the
 * table entry that reads the arguments. A bad line does not stop the reading, so one pass collects
 * the errors of the whole script.
 */
#include "app/ScriptParser.h"

#include "app/ScriptCommandTable.h"
#include "app/ScriptLine.h"
#include "platform/core/NumberText.h"

namespace mk {

std::string ScriptTarget::Text() const {
    // A point takes precedence over the path; it is written the way a script writes it, such as
    // @270,480.
    if (!point)
        return path;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "@" + std::string + ...
    std::string text = "@";
    text += NumberText::FormatGeneral(point->x);
    text += ',';
    text += NumberText::FormatGeneral(point->y);
    return text;
}

namespace {

// Reads one line's words into `c`; an empty result means it read.
std::string ReadCommand(const ScriptLine& line, ScriptCommand& c) {
    const ScriptCommandTable::Entry* entry = ScriptCommandTable::Find(line.Name());
    if (entry == nullptr)
        return "unknown command '" + ScriptLine::Shown(line.Name()) + "'";
    c.kind = entry->kind;
    // This has to come before parse, which reads argument words by index without a bounds check.
    if (line.ArgCount() < entry->leastArgs || line.ArgCount() > entry->mostArgs)
        return "usage: " + std::string(entry->usage);
    return entry->parse(line, c);
}

} // namespace

ScriptParser::Result ScriptParser::Parse(std::string_view text) {
    Result result;
    int lineNumber = 0;
    size_t start = 0;
    // `<=` lets the text after the last newline be read too, even when it is empty; start then
    // becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view lineText = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        Loaded<ScriptLine> line = ScriptLine::Split(lineText);
        if (!line.Ok()) {
            result.errors.push_back({lineNumber, std::move(line.error)});
            continue;
        }
        if (line.value.Empty())
            continue;
        ScriptCommand c;
        c.line = lineNumber;
        // The command keeps its own copy of the line, so it can outlive the script text.
        c.text = NumberText::Trim(lineText);
        std::string error = ReadCommand(line.value, c);
        if (error.empty())
            result.commands.push_back(std::move(c));
        else
            result.errors.push_back({lineNumber, std::move(error)});
    }
    return result;
}

} // namespace mk
