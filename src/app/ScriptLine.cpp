/*
 * Splits a script line into words and converts single words into numbers, targets and object
 * paths. Split records where each word began and whether it was quoted; Target and Rest depend on
 * both. The readers index the words directly, so the argument count must have been checked before
 * they are called. They write to `out` only on success.
 */
#include "app/ScriptLine.h"

#include "app/ScriptCommand.h"
#include "platform/core/NumberText.h"
#include "platform/core/ShownText.h"

namespace mk {

namespace {

// The carriage return counts as a space, so a line ending in \r\n splits like one ending in \n.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string Quoted(std::string_view word) {
    return "'" + ScriptLine::Shown(word) + "'";
}

} // namespace

Loaded<ScriptLine> ScriptLine::Split(std::string_view line) {
    ScriptLine result;
    result.line = line;
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break; // a comment to the end of the line
        Word w;
        w.begin = i;
        if (line[i] == '"') {
            w.quoted = true;
            // There is no escape character: the next double quote always closes the word.
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                Loaded<ScriptLine> open;
                open.error = "a quote is not closed";
                return open;
            }
            w.text = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = i;
            // A quote or '#' inside an unquoted word is an ordinary character, so a#b stays one
            // word.
            while (end < line.size() && !IsSpace(line[end]))
                ++end;
            w.text = line.substr(i, end - i);
            i = end;
        }
        result.words.push_back(std::move(w));
    }
    return Loaded<ScriptLine>::Of(std::move(result));
}

std::string ScriptLine::Number(size_t i, float& out, std::string_view what) const {
    std::optional<float> v = NumberText::ParseFloatStrict(words[i].text);
    if (!v)
        return Quoted(words[i].text) + " is not a number (" + std::string(what) + ")";
    out = *v;
    return {};
}

std::string ScriptLine::Target(size_t i, ScriptTarget& out) const {
    const Word& w = words[i];
    const std::string error =
        Quoted(w.text) + " is not a target (an object path /A/B or a point @X,Y)";
    // Only an unquoted word can be a point. A quoted one starting with @ falls through to the path
    // check and is refused there.
    if (!w.quoted && w.text.starts_with("@")) {
        std::string_view rest = std::string_view(w.text).substr(1);
        size_t comma = rest.find(',');
        if (comma == std::string_view::npos)
            return error;
        std::optional<float> x = NumberText::ParseFloatStrict(rest.substr(0, comma));
        std::optional<float> y = NumberText::ParseFloatStrict(rest.substr(comma + 1));
        if (!x || !y)
            return error;
        // The path stays empty; whoever uses the target tells the two forms apart by whether
        // `point` is set.
        out = ScriptTarget{{}, Vector2{*x, *y}};
        return {};
    }
    if (!w.text.starts_with("/") || w.text.size() < 2)
        return error;
    out = ScriptTarget{w.text, std::nullopt};
    return {};
}

std::string ScriptLine::ObjectPath(size_t i, std::string& out) const {
    if (!words[i].text.starts_with("/"))
        return Quoted(words[i].text) + " is not an object path (it starts with /)";
    out = words[i].text;
    return {};
}

std::string ScriptLine::Rest(size_t i) const {
    const Word& last = words.back();
    if (i + 1 == words.size() && last.quoted)
        return last.text;
    // A quoted word's text lacks its two quotes, so 2 is added to reach its end in the line. In
    // `expect /A text == one  two # x` the value begins at 18 and its last word at 23, so end is
    // 26 and the 8 characters "one  two" come back with both spaces kept.
    size_t end = last.begin + (last.quoted ? last.text.size() + 2 : last.text.size());
    return std::string(line.substr(words[i].begin, end - words[i].begin));
}

std::string ScriptLine::Shown(std::string_view text, size_t limit) {
    return ShownText::Of(text, limit);
}

} // namespace mk
