#pragma once

#include "platform/core/Loaded.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

struct ScriptTarget;

// One line of a script split into words, with the readers of its arguments. Words are
// separated by spaces and tabs; a word in double quotes may hold spaces; a '#' that starts a
// word starts a comment to the end of the line. Word 0 is the command's name, its arguments
// are words 1 and on. The line is viewed, not copied: the script text must outlive it.
class ScriptLine {
public:
    struct Word {
        std::string text;
        size_t begin = 0; // offset in the line
        bool quoted = false;
    };

    // The words of `line`, or the fault ("a quote is not closed") when a quote is left open.
    static Loaded<ScriptLine> Split(std::string_view line);

    bool Empty() const { return words.empty(); }
    const std::string& Name() const { return words.front().text; }
    size_t ArgCount() const { return words.size() - 1; }
    const Word& Arg(size_t i) const { return words[i]; }

    // The readers of argument `i`: an empty text when it reads (into `out`), else the error
    // message, which names the word as written.
    std::string Number(size_t i, float& out, std::string_view what) const;
    std::string Target(size_t i, ScriptTarget& out) const;
    std::string ObjectPath(size_t i, std::string& out) const;
    // The line from argument `i` to its last word as written (up to a comment), or that one
    // word's text when it is the last and quoted.
    std::string Rest(size_t i) const;

    // Script text fit for an error line, as ShownText::Of: control bytes and broken letters
    // escaped (\n, \t, \xNN) and anything over `limit` bytes cut, with "..." after it.
    static std::string Shown(std::string_view text, size_t limit = kShownWord);
    static constexpr size_t kShownWord = 64;
    static constexpr size_t kShownLine = 160;

private:
    std::string_view line;
    std::vector<Word> words;
};

} // namespace mk
